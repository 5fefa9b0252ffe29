// capture_ecran FICHIER.png [FENETRE]
// Saves the screen of $DISPLAY (or the X window of that id, decimal or 0x
// hexadecimal) as a PNG file. Status 0 when written, 1 on failure, 2 on a bad
// command line.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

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
    const QPixmap image = ecran ? ecran->grabWindow(fenetre) : QPixmap();
    if (image.isNull() || !image.save(arguments[1], "PNG")) {
        erreur << "capture_ecran : capture impossible vers « " << arguments[1] << " »\n";
        return 1;
    }
    return 0;
}
