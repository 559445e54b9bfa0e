// The installer download's HTTP client on a 5 MB body served at full speed over loopback, plain
// and over https: the reads must keep pace with the network layer's bounded buffer.
#include "shell/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificate.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// Made on first call and kept until exit, so the pointer given to the server stays valid. The
// plain run never calls this and needs no certificate.
const TestCertificate& Certificate() {
    static const TestCertificate c;
    return c;
}

void BM_Download(benchmark::State& state) {
    const bool https = state.range(0) != 0;
    const qint64 size = 5 * 1024 * 1024;
    if (https && !Certificate().Valid()) {
        state.SkipWithError(qPrintable(Certificate().error));
        return;
    }
    LoopbackHttpServer server(https ? &Certificate() : nullptr);
    server.routes["f"] = LoopbackHttpServer::File(QByteArray(size, 'x'));
    // Over https the client is handed the same certificate the server presents; the plain run
    // passes an empty list. Server and client are built before the loop, so their set-up isn't
    // timed.
    NetworkHttpClient client(https ? QList<QSslCertificate>{Certificate().certificate}
                                   : QList<QSslCertificate>{});
    for (auto _ : state) {
        auto reply = client.Get(server.Url("f"), {}, HttpLimits{10000, 60000, 0});
        if (!reply->WaitForHeaders()) {
            state.SkipWithError("no headers");
            return;
        }
        qint64 got = 0;
        // Reads of at most 20480 bytes take at least 256 rounds for the 5242880-byte body. The
        // error is tested before the empty chunk, because both end the reading but only an empty
        // chunk without an error means the body is finished.
        for (;;) {
            HttpError e;
            const QByteArray chunk = reply->ReadChunk(20480, e);
            if (e) {
                state.SkipWithError(qPrintable(e.description));
                return;
            }
            if (chunk.isEmpty()) break;
            got += chunk.size();
        }
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Download)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("https")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BRINVALE_BENCH_MAIN();
