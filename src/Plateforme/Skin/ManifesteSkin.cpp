/*
 * Turns the bytes of manifest.json into a TManifesteSkin and refuses the whole manifest with
 * ESkinInvalide at the first broken rule. LireManifesteSkin checks the size, the JSON, and that
 * the format is 1. It then reads the images, each one named through EntreeNommee and sized by the
 * caller's tailleImage, and after them the elements. Elements index the images already read and
 * check their zones against those sizes, so the images must be read first. Every helper throws
 * through Refuser rather than returning a partial result.
 */
#include "Plateforme/Skin/ManifesteSkin.h"

#include "Plateforme/Rtl/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void Refuser(const TChaineRessource& texte, std::initializer_list<TVarRec> arguments) {
    throw ESkinInvalide(Format(texte.Texte(), arguments));
}

// A JSON number that is an exact 32-bit integer.
std::optional<qint32> EntierJson(const QJsonValue& v) {
    // Qt holds every JSON number as a double, so this rejects strings such as "3" and booleans,
    // not integers.
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // 2.5 fails the floor test, 3e9 exceeds the qint32 maximum, and NaN or infinity fail isfinite.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<qint32>::min() ||
        d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(d);
}

QJsonArray ListeBornee(const QJsonObject& racine, const QString& cle, qsizetype maximum) {
    const QJsonValue v = racine.value(cle);
    if (!v.isArray()) Refuser(ManifesteSkin_RS_ListeAttendue_S, {cle});
    const QJsonArray liste = v.toArray();
    if (liste.size() > maximum) Refuser(ManifesteSkin_RS_TropDEntrees_SD, {cle, qint64(maximum)});
    return liste;
}

// The entry's object and its name, non-empty and not met before in the list.
QJsonObject EntreeNommee(const QJsonValue& v, const QString& liste, qsizetype position, QSet<QString>& noms,
                         QString& nom) {
    const QJsonObject entree = v.toObject();
    nom = entree.value(u"nom").toString();
    // toObject of a non-object gives an empty object, so nom is empty here too; position is the
    // 0-based index in the list.
    if (!v.isObject() || nom.isEmpty()) Refuser(ManifesteSkin_RS_NomManquant_DS, {qint64(position), liste});
    // Each list has its own name set, so an image and an element may share a name.
    if (noms.contains(nom)) Refuser(ManifesteSkin_RS_NomEnDouble_SS, {nom, liste});
    noms.insert(nom);
    return entree;
}

TImageManifeste LireImage(const QJsonObject& entree, const QString& nom, const TTailleImageSkin& tailleImage) {
    TImageManifeste image{nom, entree.value(u"fichier").toString(), {}};
    // An empty file name skips the callback and leaves the default invalid QSize, which is refused
    // on the next line.
    if (!image.Fichier.isEmpty()) image.Taille = tailleImage(image.Fichier);
    if (!image.Taille.isValid()) Refuser(ManifesteSkin_RS_ImageIllisible_SS, {image.Fichier, nom});
    // Each side is bounded separately: 4096 by 4096 passes, 4096 by 4097 is refused.
    if (image.Taille.width() > TLimitesSkin::kCoteImageMax || image.Taille.height() > TLimitesSkin::kCoteImageMax)
        Refuser(ManifesteSkin_RS_ImageTropGrande_SD, {nom, TLimitesSkin::kCoteImageMax});
    return image;
}

// x, y, width, height: checked against the picture before a QRect is made,
// so that no large coordinate wraps round.
using TValeursZone = std::array<qint64, 4>;

TValeursZone LireZone(const QJsonValue& v, const QString& zone, const QString& element) {
    const QJsonArray valeurs = v.toArray();
    // toArray of a non-array is empty, so its size of 0 is refused as well.
    if (!v.isArray() || valeurs.size() != 4) Refuser(ManifesteSkin_RS_ZoneInvalide_SS, {zone, element});
    TValeursZone n;
    for (qsizetype i = 0; i < 4; ++i) {
        const std::optional<qint32> entier = EntierJson(valeurs.at(i));
        // Values are at least 0 and at most the qint32 maximum, so the sums in DansTaille cannot
        // overflow qint64.
        if (!entier || *entier < 0) Refuser(ManifesteSkin_RS_ZoneInvalide_SS, {zone, element});
        n[i] = *entier;
    }
    return n;
}

// Inside a rectangle of origin (0, 0) and that size.
bool DansTaille(const TValeursZone& z, qint64 largeur, qint64 hauteur) {
    // For a 100 by 50 picture, [90, 0, 10, 50] gives 100 <= 100 and 50 <= 50 and passes, while
    // [91, 0, 10, 50] is refused.
    return z[0] + z[2] <= largeur && z[1] + z[3] <= hauteur;
}

QMap<QString, QRect> LireZones(const QJsonValue& v, const QString& element, const QSize& tailleImage) {
    QMap<QString, QRect> zones;
    if (v.isUndefined()) return zones;
    if (!v.isObject()) Refuser(ManifesteSkin_RS_ObjetAttendu_S, {element + QStringLiteral(".zones")});
    const QJsonObject objet = v.toObject();
    if (objet.size() > TLimitesSkin::kZonesParElementMax)
        Refuser(ManifesteSkin_RS_TropDEntrees_SD,
                {element + QStringLiteral(".zones"), qint64(TLimitesSkin::kZonesParElementMax)});
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        const TValeursZone z = LireZone(it.value(), it.key(), element);
        if (!DansTaille(z, tailleImage.width(), tailleImage.height()))
            Refuser(ManifesteSkin_RS_ZoneHorsImage_SS, {it.key(), element});
        // Each value is at most the picture side (4096), so the int casts keep it.
        zones.insert(it.key(), QRect(int(z[0]), int(z[1]), int(z[2]), int(z[3])));
    }
    // The client zone is checked against the size of "normal" only, not its position: with normal
    // 40 by 20, client [2, 2, 36, 16] gives 38 <= 40 and 18 <= 20.
    const auto client = zones.constFind(QStringLiteral("client"));
    if (client != zones.cend()) {
        const auto normal = zones.constFind(QStringLiteral("normal"));
        const QRect& c = client.value();
        if (normal == zones.cend() ||
            !DansTaille({c.x(), c.y(), c.width(), c.height()}, normal.value().width(), normal.value().height()))
            Refuser(ManifesteSkin_RS_ClientHorsNormal_S, {element});
    }
    return zones;
}

std::optional<bool> BooleenOptionnel(const QJsonObject& objet, const QString& cle) {
    const QJsonValue v = objet.value(cle);
    // A missing key means false, while a present non-boolean gives nullopt and is refused in
    // LirePolice.
    if (v.isUndefined()) return false;
    if (!v.isBool()) return std::nullopt;
    return v.toBool();
}

std::optional<TPoliceSkin> LirePolice(const QJsonValue& v, const QString& element) {
    if (v.isUndefined()) return std::nullopt;
    const QJsonObject objet = v.toObject();
    TPoliceSkin police;
    police.Nom = objet.value(u"nom").toString();
    const std::optional<qint32> hauteur = EntierJson(objet.value(u"hauteur"));
    const std::optional<bool> gras = BooleenOptionnel(objet, QStringLiteral("gras"));
    const std::optional<bool> italique = BooleenOptionnel(objet, QStringLiteral("italique"));
    const std::optional<bool> souligne = BooleenOptionnel(objet, QStringLiteral("souligne"));
    // All the checks share one refusal: the object, a non-empty name, a height from 1 to 72, and
    // the three optional booleans.
    if (!v.isObject() || police.Nom.isEmpty() || !hauteur || *hauteur < TLimitesSkin::kHauteurPoliceMin ||
        *hauteur > TLimitesSkin::kHauteurPoliceMax || !gras || !italique || !souligne)
        Refuser(ManifesteSkin_RS_PoliceInvalide_S, {element});
    police.Hauteur = *hauteur;
    police.Gras = *gras;
    police.Italique = *italique;
    police.Souligne = *souligne;
    return police;
}

QMap<QString, QColor> LireCouleurs(const QJsonValue& v, const QString& element) {
    QMap<QString, QColor> couleurs;
    if (v.isUndefined()) return couleurs;
    if (!v.isObject()) Refuser(ManifesteSkin_RS_ObjetAttendu_S, {element + QStringLiteral(".couleurs")});
    // Only "#" followed by exactly six hexadecimal digits matches, and a non-string value turns
    // into an empty text that fails.
    static const QRegularExpression forme(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QJsonObject objet = v.toObject();
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        const QString texte = it.value().toString();
        if (!forme.match(texte).hasMatch()) Refuser(ManifesteSkin_RS_CouleurInvalide_SS, {it.key(), element});
        couleurs.insert(it.key(), QColor::fromString(texte));
    }
    return couleurs;
}

TElementSkin LireElement(const QJsonObject& entree, const QString& nom, const QList<TImageManifeste>& images) {
    TElementSkin element;
    element.Nom = nom;
    const std::optional<qint32> image = EntierJson(entree.value(u"image"));
    // The index must fall among the images already read: with 3 images, 3 is refused.
    if (!image || *image < 0 || *image >= images.size()) Refuser(ManifesteSkin_RS_IndiceImage_S, {nom});
    element.Image = *image;
    element.Zones = LireZones(entree.value(u"zones"), nom, images.at(*image).Taille);
    element.Police = LirePolice(entree.value(u"police"), nom);
    element.Couleurs = LireCouleurs(entree.value(u"couleurs"), nom);
    return element;
}

}  // namespace

TManifesteSkin LireManifesteSkin(const QByteArray& octets, const TTailleImageSkin& tailleImage) {
    // The caller may pass up to one byte over the bound, and that is how an oversized file is
    // detected here.
    if (octets.size() > TLimitesSkin::kOctetsManifesteMax)
        Refuser(ManifesteSkin_RS_ManifesteTropGrand_D, {qint64(TLimitesSkin::kOctetsManifesteMax)});
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        Refuser(ManifesteSkin_RS_JsonInvalide_S, {erreur.errorString()});
    const QJsonObject racine = document.object();
    // A missing or non-integer format gives nullopt, which is not equal to 1; a JSON 1.0 is
    // accepted.
    if (EntierJson(racine.value(u"format")) != 1) Refuser(ManifesteSkin_RS_FormatInconnu, {});

    TManifesteSkin manifeste;
    const QString cleImages = QStringLiteral("images");
    const QJsonArray images = ListeBornee(racine, cleImages, TLimitesSkin::kImagesMax);
    QSet<QString> nomsImages;
    for (qsizetype i = 0; i < images.size(); ++i) {
        QString nom;
        const QJsonObject entree = EntreeNommee(images.at(i), cleImages, i, nomsImages, nom);
        manifeste.Images.append(LireImage(entree, nom, tailleImage));
    }
    const QString cleElements = QStringLiteral("elements");
    const QJsonArray elements = ListeBornee(racine, cleElements, TLimitesSkin::kElementsMax);
    QSet<QString> nomsElements;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        QString nom;
        const QJsonObject entree = EntreeNommee(elements.at(i), cleElements, i, nomsElements, nom);
        manifeste.Elements.append(LireElement(entree, nom, manifeste.Images));
    }
    return manifeste;
}
