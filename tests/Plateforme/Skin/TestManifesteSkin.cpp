/*
 * Checks LireManifesteSkin, which reads a skin manifest from JSON bytes and uses a callback to get
 * the pixel size of each image file named. It returns the images and the elements with their
 * zones, font and colours, or raises ESkinInvalide naming the rule broken. Each refusal case
 * starts from one valid manifest and changes a single value at a slash path through Modifie and
 * Remplacer. Only one rule is broken at a time, and the test checks the message for a piece of
 * text. The last test fills every limit exactly and expects acceptance.
 */
#include "Plateforme/Skin/ManifesteSkin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The pictures a manifest may name, by their header's size.
QSize TailleEssai(const QString& fichier) {
    // a.png is 40×20, b.png 10×10, and immense.png is 5000 wide, past the 4096 limit the refusal
    // message names. Any other file gets an empty size, which the reader reports as an unreadable
    // PNG.
    if (fichier == u"images/a.png") return {40, 20};
    if (fichier == u"images/b.png") return {10, 10};
    if (fichier == u"images/immense.png") return {5000, 10};
    return {};
}

// A zone is written as the array [x, y, width, height].
QJsonArray Zone(int x, int y, int l, int h) { return {x, y, l, h}; }

// button sits on image 0 (40×20): "actif" ends at x=40 and "client" lies inside "normal". puce
// sits on image 1 with only a "normal" zone and no font or colours. The colour text mixes letter
// case.
QJsonObject ManifesteValide() {
    QJsonObject bouton{{"nom", "button"},
                       {"image", 0},
                       {"zones", QJsonObject{{"normal", Zone(0, 0, 20, 20)},
                                             {"actif", Zone(20, 0, 20, 20)},
                                             {"client", Zone(3, 3, 14, 14)}}},
                       {"police", QJsonObject{{"nom", "Tahoma"}, {"hauteur", 8}, {"gras", true}}},
                       {"couleurs", QJsonObject{{"normal", "#000000"}, {"desactive", "#80a0C0"}}}};
    QJsonObject puce{{"nom", "puce"}, {"image", 1}, {"zones", QJsonObject{{"normal", Zone(0, 0, 10, 10)}}}};
    return {{"format", 1},
            {"images", QJsonArray{QJsonObject{{"nom", "button"}, {"fichier", "images/a.png"}},
                                  QJsonObject{{"nom", "puce"}, {"fichier", "images/b.png"}}}},
            {"elements", QJsonArray{bouton, puce}}};
}

QByteArray Octets(const QJsonObject& racine) { return QJsonDocument(racine).toJson(QJsonDocument::Compact); }

// Changes one value at a path of keys and list positions ("elements/0/zones/actif").
void Remplacer(QJsonValueRef cible, QStringList chemin, const QJsonValue& valeur) {
    if (chemin.isEmpty()) {
        cible = valeur;
        return;
    }
    const QString tete = chemin.takeFirst();
    if (cible.isArray()) {
        QJsonArray liste = cible.toArray();
        // The path piece is used as the list position, so a list step must be written as a number.
        Remplacer(liste[tete.toInt()], chemin, valeur);
        cible = liste;
    } else {
        QJsonObject objet = cible.toObject();
        if (chemin.isEmpty() && valeur.isUndefined())
            objet.remove(tete);
        else
            Remplacer(objet[tete], chemin, valeur);
        cible = objet;
    }
}

// The root object is wrapped in a one-entry array because Remplacer needs a QJsonValueRef, and
// enveloppe[0] supplies one for the root.
QByteArray Modifie(const QString& chemin, const QJsonValue& valeur) {
    QJsonArray enveloppe{ManifesteValide()};
    Remplacer(enveloppe[0], chemin.split(u'/'), valeur);
    return Octets(enveloppe.at(0).toObject());
}

// Names each copy prefix + i, so n entries never trip the duplicate-name rule.
QJsonArray Nombreuses(qsizetype n, const QString& prefixe, const QJsonObject& modele) {
    QJsonArray liste;
    for (qsizetype i = 0; i < n; ++i) {
        QJsonObject o = modele;
        o["nom"] = prefixe + QString::number(i);
        liste.append(o);
    }
    return liste;
}

// Gives n zones in all, "normal" and z1 to z(n-1), each small enough to fit image 0. n = 65
// therefore breaks the limit of 64 by one.
QJsonObject ZonesNombreuses(int n) {
    QJsonObject zones{{"normal", Zone(0, 0, 20, 20)}};
    for (int i = 1; i < n; ++i) zones[QStringLiteral("z%1").arg(i)] = Zone(0, 0, 1, 1);
    return zones;
}

struct CasRefus {
    const char* Cas;
    QByteArray Manifeste;
    const char16_t* Raison;  // a piece of the message
};

}  // namespace

// A zone the manifest does not name comes back as an empty rectangle. Italique defaults to false
// when absent, and an element with no font has an empty optional.
TEST(ManifesteSkin, ManifesteValideLuEntier) {
    const TManifesteSkin m = LireManifesteSkin(Octets(ManifesteValide()), TailleEssai);
    ASSERT_EQ(m.Images.size(), 2);
    EXPECT_EQ(m.Images.at(1).Nom, u"puce");
    EXPECT_EQ(m.Images.at(1).Fichier, u"images/b.png");
    EXPECT_EQ(m.Images.at(0).Taille, QSize(40, 20));
    ASSERT_EQ(m.Elements.size(), 2);
    const TElementSkin& bouton = m.Elements.at(0);
    EXPECT_EQ(bouton.Image, 0);
    EXPECT_EQ(bouton.Zone(QStringLiteral("actif")), QRect(20, 0, 20, 20));
    EXPECT_EQ(bouton.Zone(QStringLiteral("client")), QRect(3, 3, 14, 14));
    EXPECT_TRUE(bouton.Zone(QStringLiteral("enfonce")).isEmpty());
    ASSERT_TRUE(bouton.Police.has_value());
    EXPECT_EQ(bouton.Police->Nom, u"Tahoma");
    EXPECT_EQ(bouton.Police->Hauteur, 8);
    EXPECT_TRUE(bouton.Police->Gras);
    EXPECT_FALSE(bouton.Police->Italique);
    EXPECT_EQ(bouton.Couleurs.value(QStringLiteral("desactive")), QColor(0x80, 0xA0, 0xC0));
    EXPECT_FALSE(m.Elements.at(1).Police.has_value());
    EXPECT_TRUE(m.Elements.at(1).Couleurs.isEmpty());
}

// The fixture skin's manifest, which seeds the fuzz target, is read too.
TEST(ManifesteSkin, ManifesteDuSkinDEssai) {
    QFile f(QStringLiteral(ORVO_MANIFESTE_ESSAI));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every file is given 80×20 here, so only the manifest's own rules are checked.
    const TManifesteSkin m = LireManifesteSkin(f.readAll(), [](const QString&) { return QSize(80, 20); });
    EXPECT_EQ(m.Elements.size(), 2);
}

TEST(ManifesteSkin, ChaqueRegleRefuseLeManifesteEntier) {
    const QJsonObject image{{"fichier", "images/b.png"}};
    const QJsonObject element{{"image", 1}};
    // Worked bounds: "actif" at x=21 with width 20 ends at 41, past the 40-pixel width.
    // x=2147483647 plus width 1 would overflow an int and is refused the same way. A client of
    // width 18 at x=3 ends at 21, past the 20-wide "normal". Index 2 is refused because there are
    // only two images. Font heights 0 and 73 fall outside the range that the bounds test accepts
    // up to 72.
    const CasRefus cas[] = {
        {"trop grand", Octets(ManifesteValide()) + QByteArray(TLimitesSkin::kOctetsManifesteMax, ' '), u"dépasse"},
        {"pas du JSON", "{\"format\": 1,", u"JSON"},
        {"racine liste", "[1]", u"JSON"},
        {"format 2", Modifie("format", 2), u"format"},
        {"format texte", Modifie("format", "1"), u"format"},
        {"format absent", Modifie("format", QJsonValue::Undefined), u"format"},
        {"images absentes", Modifie("images", QJsonValue::Undefined), u"« images » n'est pas une liste"},
        {"trop d'images", Modifie("images", Nombreuses(1025, "i", image)), u"plus de 1024"},
        {"image sans nom", Modifie("images/1/nom", QJsonValue::Undefined), u"n'a pas de nom"},
        {"image au nom vide", Modifie("images/1/nom", ""), u"n'a pas de nom"},
        {"image pas objet", Modifie("images/1", 3), u"n'a pas de nom"},
        {"image nommée deux fois", Modifie("images/1/nom", "button"), u"deux fois"},
        {"fichier absent", Modifie("images/1/fichier", "images/c.png"), u"n'est pas un PNG lisible"},
        {"fichier vide", Modifie("images/1/fichier", ""), u"n'est pas un PNG lisible"},
        {"image trop grande", Modifie("images/1/fichier", "images/immense.png"), u"4096"},
        {"éléments absents", Modifie("elements", QJsonValue::Undefined), u"« elements » n'est pas une liste"},
        {"trop d'éléments", Modifie("elements", Nombreuses(1025, "e", element)), u"plus de 1024"},
        {"élément nommé deux fois", Modifie("elements/1/nom", "button"), u"deux fois"},
        {"indice négatif", Modifie("elements/1/image", -1), u"image inexistante"},
        {"indice au-delà", Modifie("elements/1/image", 2), u"image inexistante"},
        {"indice fractionnaire", Modifie("elements/1/image", 0.5), u"image inexistante"},
        {"indice texte", Modifie("elements/1/image", "0"), u"image inexistante"},
        {"zones pas objet", Modifie("elements/1/zones", QJsonArray{}), u"n'est pas un objet"},
        {"trop de zones", Modifie("elements/0/zones", ZonesNombreuses(65)), u"plus de 64"},
        {"zone à trois nombres", Modifie("elements/0/zones/actif", QJsonArray{1, 2, 3}), u"en entiers"},
        {"zone négative", Modifie("elements/0/zones/actif", Zone(20, 0, -1, 20)), u"en entiers"},
        {"zone fractionnaire", Modifie("elements/0/zones/actif", QJsonArray{20, 0, 1.5, 20}), u"en entiers"},
        {"zone hors image", Modifie("elements/0/zones/actif", Zone(21, 0, 20, 20)), u"sort de son image"},
        {"zone à débordement", Modifie("elements/0/zones/actif", Zone(2147483647, 0, 1, 1)), u"sort de son image"},
        {"client hors normal", Modifie("elements/0/zones/client", Zone(3, 3, 18, 14)), u"zone « normal »"},
        {"client sans normal", Modifie("elements/0/zones/normal", QJsonValue::Undefined), u"zone « normal »"},
        {"police sans nom", Modifie("elements/0/police/nom", QJsonValue::Undefined), u"police"},
        {"police de hauteur 0", Modifie("elements/0/police/hauteur", 0), u"police"},
        {"police de hauteur 73", Modifie("elements/0/police/hauteur", 73), u"police"},
        {"police grasse en texte", Modifie("elements/0/police/gras", "oui"), u"police"},
        {"couleur courte", Modifie("elements/0/couleurs/normal", "#12345"), u"#RRGGBB"},
        {"couleur nommée", Modifie("elements/0/couleurs/normal", "red"), u"#RRGGBB"},
        {"couleur nombre", Modifie("elements/0/couleurs/normal", 0), u"#RRGGBB"},
    };
    // Any ESkinInvalide whose message contains the expected piece passes; an accepted manifest or
    // another exception type fails the case.
    for (const CasRefus& c : cas) {
        SCOPED_TRACE(c.Cas);
        try {
            LireManifesteSkin(c.Manifeste, TailleEssai);
            ADD_FAILURE() << "accepté";
        } catch (const ESkinInvalide& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf16(c.Raison))) << e.Message().toStdString();
        }
    }
}

// At the bounds themselves the manifest is accepted.
TEST(ManifesteSkin, BornesAtteintesAcceptees) {
    // Exactly 1024 images, 1024 elements, 64 zones and a font height of 72, each the largest value
    // accepted.
    QJsonObject racine = ManifesteValide();
    racine["images"] = Nombreuses(1024, "i", {{"fichier", "images/a.png"}});
    // Every element points at image 0 (a.png, 40×20). Element 0 is replaced so that it alone
    // carries the 64 zones and the font.
    QJsonArray elements = Nombreuses(1024, "e", {{"image", 0}});
    elements[0] = QJsonObject{{"nom", "e0"},
                              {"image", 0},
                              {"zones", ZonesNombreuses(64)},
                              {"police", QJsonObject{{"nom", "Arial"}, {"hauteur", 72}}}};
    racine["elements"] = elements;
    const TManifesteSkin m = LireManifesteSkin(Octets(racine), TailleEssai);
    EXPECT_EQ(m.Images.size(), 1024);
    EXPECT_EQ(m.Elements.size(), 1024);
    EXPECT_EQ(m.Elements.at(0).Zones.size(), 64);
}
