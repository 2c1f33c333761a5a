// ordavi-captura FILE.png: a picture of the whole X screen, for looking at
// the real app running under Xvfb (xvfb-run) during development.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ordavi-captura FILE.png\n");
        return 2;
    }
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
    return ok ? 0 : 1;
}
