// Start-up to first frame. The program shows either mekuri's main window or a
// bare label, and once the first paint of a top-level window has been handled
// and flushed it prints the wall-clock time in nanoseconds and the peak
// resident size in KiB, then ends. The caller notes the time it started us.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#ifdef FIRST_FRAME_SHOWS_MEKURI
#include "app/program.h"
#else
#include <QLabel>
#endif

namespace {

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            seen_ = true;
            // The backing store is flushed after the paint events of this
            // round, so the figures are taken on the next turn of the loop.
            QTimer::singleShot(0, this, &FirstPaint::report);
        }
        return false;
    }

private:
    void report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool seen_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    FirstPaint firstPaint;
#ifdef FIRST_FRAME_SHOWS_MEKURI
    // Exactly what mekuri's main() runs, with the probe watching.
    Q_UNUSED(argc);
    return app::run(argv[0], &firstPaint);
#else
    QApplication app(argc, argv);
    app.installEventFilter(&firstPaint);
    // "sized": the same client size as mekuri's main window, with one line of
    // bold Japanese text in the same face, so that the window system's and the
    // font's fixed costs are on both sides of the comparison.
    const bool sized = argc > 1 && qstrcmp(argv[1], "sized") == 0;
    QLabel label(sized ? QStringLiteral(u"今週から1週間の運勢占い") : QStringLiteral("mekuri"));
    if (sized) {
        QFont::insertSubstitution(QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont font(QStringLiteral(u"ＭＳ Ｐゴシック"));
        font.setPixelSize(19);
        font.setBold(true);
        label.setFont(font);
        label.setFixedSize(800, 598);
    }
    label.show();
    return QApplication::exec();
#endif
}
