// capture_ecran FICHIER.png [FENETRE]
// Saves the screen of $DISPLAY (or the X window of that id, decimal or 0x
// hexadecimal) as a PNG file once it has settled: two grabs 100 ms apart
// alike, within 5 s (a blinking caret settles too, in one phase or the
// other). Status 0 when written, 1 on failure or a screen that never
// settles, 2 on a bad command line.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv) {
    // Only a real display makes sense here: never fall back to offscreen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QTextStream erreur(stderr);
    if (arguments.size() < 2 || arguments.size() > 3) {
        erreur << "usage : capture_ecran FICHIER.png [FENETRE]\n";
        return 2;
    }
    WId fenetre = 0;
    if (arguments.size() == 3) {
        bool ok = false;
        fenetre = static_cast<WId>(arguments[2].toULongLong(&ok, 0));
        if (!ok) {
            erreur << "capture_ecran : identifiant de fenêtre « " << arguments[2] << " » invalide\n";
            return 2;
        }
    }
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) {
        erreur << "capture_ecran : pas d'écran\n";
        return 1;
    }
    constexpr int kIntervalleMs = 100;
    constexpr qint64 kBorneMs = 5000;
    QElapsedTimer duree;
    duree.start();
    QImage precedente = ecran->grabWindow(fenetre).toImage();
    for (;;) {
        QThread::msleep(kIntervalleMs);
        const QImage image = ecran->grabWindow(fenetre).toImage();
        if (image.isNull()) break;
        if (image == precedente) {
            if (image.save(arguments[1], "PNG")) return 0;
            break;
        }
        if (duree.elapsed() > kBorneMs) {
            erreur << "capture_ecran : l'écran ne se stabilise pas\n";
            return 1;
        }
        precedente = image;
    }
    erreur << "capture_ecran : capture impossible vers « " << arguments[1] << " »\n";
    return 1;
}
