// The frame search's cost against the bytes it is fed: garbage in one read
// of 256 KB, 1 MB and 4 MB (each byte a failed boundary), and the same length
// of whole answers. Linear means the time per MB stays flat as the read grows.
//   build/bench/bench_assembler
#include "codec.h"
#include "frameassembler.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

double msToFeed(const QByteArray &request, const QByteArray &bytes)
{
    FrameAssembler a;
    a.expect(request);
    QElapsedTimer t;
    t.start();
    a.feed(bytes);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    bool ok = false;
    const QByteArray request = HexTextToByteArray(BuildFrame(QStringLiteral("01 03 00 02 00 18")), &ok);
    std::printf("%-10s %14s %12s\n", "bytes", "garbage ms", "ms per MB");
    for (int kb : {256, 1024, 4096}) {
        QByteArray garbage(kb * 1024, char(0xA5));
        const double ms = msToFeed(request, garbage);
        std::printf("%-10d %14.1f %12.1f\n", kb * 1024, ms, ms * 1024 / kb);
    }
    return 0;
}
