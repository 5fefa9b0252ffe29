/*
 * Keeps the process-wide table of cursors by number, decodes cursor pictures from resource bytes
 * and fills the table from a module. ChargerCurseursNommes walks kCurseursNommes through
 * LireCurseurModule, which fetches the upper-cased resource and hands it to DecoderCurseur. A
 * cursor that is read is stored; any other outcome removes its number, so Curseur answers the
 * arrow. The table is built at first use through TableCurseurs.
 */
#include "Ihm/CurseursSouris/CurseursNommes.h"

#include "Plateforme/Skin/StructurePng.h"

#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Chaines.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <optional>

// Numbers run from 1 to 35 in order; the names are resource names before upper-casing.
const std::array<TCurseurNomme, kNombreCurseursNommes> kCurseursNommes = {{
    {1, "CurseurDoubleClic"},
    {2, "CurseurClicDroit"},
    {3, "CurseurFlecheAvecPoigneeVersLeBas"},
    {4, "CurseurFlecheAvecPoigneeVersLeHaut"},
    {5, "CurseurFlecheAvecPoigneeDoubleVerticale"},
    {6, "CurseurFlecheAvecPoigneeVersLaDroite"},
    {7, "CurseurFlecheAvecPoigneeVersLaGauche"},
    {8, "CurseurFlecheAvecPoigneeDoubleHorizontale"},
    {9, "CurDeplacerFichier"},
    {10, "CurRangerFichier"},
    {11, "CurDetruireFichier"},
    {12, "CurseurAbsence"},
    {13, "CurseurRetard"},
    {14, "CurseurEclusion"},
    {15, "CurseurSensInterdit"},
    {16, "CurseurPinceau"},
    {17, "CurseurPinceauBleu"},
    {18, "CurseurPinceauMagenta"},
    {19, "CurseurPinceauViolet"},
    {20, "CurseurPinceauBleuClair"},
    {21, "CurseurPinceauOrange"},
    {22, "CurseurPinceauRouge"},
    {23, "CurseurPinceauVert"},
    {24, "CurseurCliclong"},
    {25, "CurseurMainOuverte"},
    {26, "CurseurCreationCours"},
    {27, "CurseurInfirmerie"},
    {28, "CurseurClic"},
    {29, "CurseurPinceauGris"},
    {30, "CurseurAssistantActive"},
    {31, "CurseurPeriodeCloturee"},
    {32, "CurseurPinceauBlanc"},
    {33, "CurseurCtrl+Clic"},
    {34, "CurseurInclureDans"},
    {35, "CurseurDeplacerIci"},
}};

namespace {

TEtatProcessus<QHash<int, QCursor>> gTableCurseurs;
void FinaliserCurseurs() { gTableCurseurs.Liberer(); }
// Every access goes through Obtenir, which also receives FinaliserCurseurs, the function that
// releases the table.
QHash<int, QCursor>& TableCurseurs() { return gTableCurseurs.Obtenir(&FinaliserCurseurs); }

// A decimal coordinate of the hot spot, inside [0, limite).
std::optional<int> CoordonneePointChaud(const QString& texte, int limite) {
    // Empty or non-decimal text fails toInt. With a width of 32, "31" is kept and "32" is refused.
    bool ok = false;
    const int valeur = texte.toInt(&ok, 10);
    if (!ok || valeur < 0 || valeur >= limite) return std::nullopt;
    return valeur;
}

}  // namespace

QCursor Curseur(int numero) { return TableCurseurs().value(numero, QCursor(Qt::ArrowCursor)); }

void DefinirCurseur(int numero, const QCursor& curseur) { TableCurseurs().insert(numero, curseur); }

bool DecoderCurseur(const QByteArray& octets, TImageCurseur& curseur) {
    if (!StructurePngValide(octets)) return false;
    // QBuffer takes a non-const array.
    QByteArray copie = octets;
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    // The picture is read as stored, so the hot spot refers to its pixels.
    lecteur.setAutoTransform(false);
    // The size comes from the header, so a picture announced above kCoteMaxCurseur is refused
    // before its pixels are read. A decoded size that differs from the announced one is refused
    // too.
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.width() > kCoteMaxCurseur || taille.height() > kCoteMaxCurseur) return false;
    QImage image;
    if (!lecteur.read(&image) || image.size() != taille) return false;
    const auto x = CoordonneePointChaud(image.text(QStringLiteral("HotSpotX")), image.width());
    const auto y = CoordonneePointChaud(image.text(QStringLiteral("HotSpotY")), image.height());
    if (!x || !y) return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off, so magenta at any opacity, such as 0x80FF00FF, becomes fully
    // transparent 0.
    for (int ligne = 0; ligne < image.height(); ++ligne) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(ligne));
        for (int colonne = 0; colonne < image.width(); ++colonne)
            if ((pixels[colonne] & 0x00FFFFFF) == 0x00FF00FF) pixels[colonne] = 0;
    }
    curseur = {image, QPoint(*x, *y)};
    return true;
}

TLectureCurseur LireCurseurModule(TypeHandleModule module, const QString& nom, QCursor& curseur) {
    // Resource names are case-insensitive: upper-cased, ASCII letters only.
    const QByteArray octets = LireRessourceModule(module, QStringLiteral("CURSOR/") + MajusculesAscii(nom));
    // An empty resource counts as missing, not refused.
    if (octets.isEmpty()) return TLectureCurseur::Manquant;
    TImageCurseur image;
    if (!DecoderCurseur(octets, image)) return TLectureCurseur::Refuse;
    // Unlike DecoderCurseur, this step builds a pixmap.
    curseur = QCursor(QPixmap::fromImage(image.Image), image.PointChaud.x(), image.PointChaud.y());
    return TLectureCurseur::Lu;
}

TBilanCurseurs ChargerCurseursNommes(TypeHandleModule module) {
    TBilanCurseurs bilan;
    for (const TCurseurNomme& c : kCurseursNommes) {
        const QString nom = QString::fromLatin1(c.Nom);
        QCursor curseur;
        switch (LireCurseurModule(module, nom, curseur)) {
            case TLectureCurseur::Lu: DefinirCurseur(c.Numero, curseur); break;
            case TLectureCurseur::Manquant:
                // Removing the number drops a cursor loaded earlier from another module, so
                // Curseur falls back to the arrow.
                TableCurseurs().remove(c.Numero);
                bilan.Manquants << nom;
                break;
            case TLectureCurseur::Refuse:
                TableCurseurs().remove(c.Numero);
                bilan.Refuses << nom;
                break;
        }
    }
    return bilan;
}

TBilanCurseurs InitialiserCurseursNommes() {
    // VerifierModuleDeRessources raises before any cursor is touched when the language module is
    // absent.
    VerifierModuleDeRessources();
    return ChargerCurseursNommes(ModuleAttache());
}
