#pragma once
// A private configuration folder for one test: XDG_CONFIG_HOME points into a temporary folder
// while the object lives, so no test ever touches the user's own settings.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace brinvale::test {

class TempConfig {
public:
    TempConfig() : had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
                   old_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    }
    ~TempConfig() {
        if (had_) qputenv("XDG_CONFIG_HOME", old_);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    QString path() const { return dir_.path(); }
    QString settingsFile() const { return dir_.path() + "/Kop Bridge Scorer/settings.ini"; }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray old_;
};

}  // namespace brinvale::test
