#pragma once
// The per-user settings store: values kept as text under application, section and key, names
// compared without regard to case.

#include <QString>

#include <optional>

namespace brinvale {

constexpr const char* SettingsApp = "Kop Bridge Scorer";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> Get(const QString& app, const QString& section,
                                       const QString& key) const = 0;
    // Stores the value and puts it on disk before returning; false when it could not be written.
    virtual bool Set(const QString& app, const QString& section, const QString& key,
                     const QString& value) = 0;
};

}  // namespace brinvale
