// Every file of the fuzz corpora and every reproducer of a past finding, run through its fuzz
// target as the fuzzers run it: what once failed stays mended, under this build's sanitizers.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <ostream>
#include <stdexcept>
#include <string>

namespace brinvale::fuzz {
// The target's name in a failure message rather than its bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace brinvale::fuzz

using namespace brinvale::fuzz;

namespace {

struct PropertyFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void ThrowOnFailure(const char* condition, const char* file, int line) {
    throw PropertyFailed(std::string(file) + ":" + std::to_string(line) + ": " + condition);
}

// The files under fuzz/<kind>/<target>, in a stable order.
QStringList InputsOf(const QString& kind, const char* target) {
    QStringList files;
    QDirIterator it(QString(BRINVALE_FUZZ_DIR) + "/" + kind + "/" + target, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override { SetFailureHandler(ThrowOnFailure); }
    void TearDown() override { SetFailureHandler(nullptr); }
};

TEST_P(FuzzReplay, CorpusAndReproducersHold) {
    const Target& target = GetParam();
    const QStringList corpus = InputsOf("corpus", target.name);
    ASSERT_FALSE(corpus.isEmpty()) << "no seed corpus for " << target.name;
    for (const QString& path : corpus + InputsOf("reproducers", target.name)) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        try {
            target.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << path.toStdString() << ": " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
