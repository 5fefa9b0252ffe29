// The product's identity: its titles, years and versions read from text,
// and the identity of its service.

#include "Relais/Identite/IdentiteService.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Every test builds a fresh object from the same four values; the titles, version and country
// checked below follow from them and from VersionZEB.
Ref<TInformationApplicationZEB> Information() {
    return CreerRef<TInformationApplicationZEB>(QStringLiteral("ZEB"), QStringLiteral("Razide ZEB"), 3,
                                                QStringLiteral("RAZIDE"));
}

TEST(InformationApplication, ValeursDuProduit) {
    const Ref<TInformationApplicationZEB> information = Information();
    EXPECT_EQ(information->GetGenre(), 3);
    // The dotted version read back here is the one VersionZEB returns, and it carries the short
    // name as its application name.
    EXPECT_EQ(TypeVersion::ToString(information->GetVersion()), QStringLiteral("20.0.1.11"));
    EXPECT_EQ(information->GetVersion().NomApplication, QStringLiteral("ZEB"));
    EXPECT_EQ(information->GetNomEtAnnee(), QStringLiteral("ZEB 2011"));
    EXPECT_EQ(information->GetProduit(), QStringLiteral("ZEB"));
    EXPECT_EQ(information->GetComposant(), QStringLiteral("RAZIDE"));
    EXPECT_EQ(information->GetPays(), QStringLiteral("be"));
    EXPECT_EQ(information->GetValeur(), 2);
    // The relay's own version has a name of its own, not the label passed to the constructor.
    EXPECT_EQ(information->GetVersionRazide().NomApplication, QStringLiteral("ZEB Razide"));
    // The object still answers for the ZEB interface when it is held only through the base
    // interface.
    EXPECT_TRUE(Supports<IInformationApplicationZEB>(Ref<IInformationApplication>(information)));
}

TEST(InformationApplication, Titres) {
    const Ref<TInformationApplicationZEB> information = Information();
    const TypeVersion v = TInformationApplicationZEB::VersionZEB();
    // These are VersionZEB's numbers with no name, used to show that the base title gives nothing
    // without a name.
    const TypeVersion sansNom = TypeVersion::Creer({20, 0, 1, 11}, QString());
    // Each row pairs a title, built once, with the text it must equal. In TitreVersion the count
    // says how many version numbers to use: 1 gives only the name and year, 4 adds the last three
    // numbers after a dash, and 0 is treated as 1. Extra text takes the name's place. The year
    // depends on the first number but does not follow its order: 16 gives 2010, while 17 gives
    // 2008. The base class's TitreVersion joins name, extra text and the first numbers instead,
    // and yields nothing without a name. Titre adds a country code only when the country is not 0.
    const struct {
        const char* Cas;
        QString Titre;
        QString Attendu;
    } cas[] = {
        {"application title", information->TitreVersion(v, 1, {}), QStringLiteral("ZEB 2011")},
        {"version messages", information->TitreVersion(v, 4, {}), QStringLiteral("ZEB 2011 - 0.1.11")},
        {"count 0 keeps one number", information->TitreVersion(v, 0, {}), QStringLiteral("ZEB 2011")},
        {"extra text first", information->TitreVersion(v, 2, QStringLiteral("Relais")), QStringLiteral("Relais 2011 - 0")},
        {"year of 16", information->TitreVersion(TypeVersion::Creer({16}, QStringLiteral("ZEB")), 1, {}), QStringLiteral("ZEB 2010")},
        {"year of 17", information->TitreVersion(TypeVersion::Creer({17}, QStringLiteral("ZEB")), 1, {}), QStringLiteral("ZEB 2008")},
        {"base: name, extra, numbers", information->TInformationApplication::TitreVersion(v, 2, QStringLiteral("x")), QStringLiteral("ZEB x 20.0")},
        {"base: no name, no title", information->TInformationApplication::TitreVersion(sansNom, 2, QStringLiteral("x")), QString()},
        {"main window", information->TitreApplication(true, 4), QStringLiteral("Razide ZEB - be 2011 - 0.1.11")},
        {"without label", information->TitreApplication(false, 1), QStringLiteral("ZEB - be 2011")},
        {"with version", information->TitreAvecVersion(v, 0), QStringLiteral("ZEB - be")},
        {"country 0", TInformationApplicationZEB::Titre(QStringLiteral("Razide ZEB"), v, 4, 0), QStringLiteral("Razide ZEB 2011 - 0.1.11")},
        {"country 3", TInformationApplicationZEB::Titre(QStringLiteral("Razide ZEB"), v, 2, 3), QStringLiteral("Razide ZEB - ch 2011 - 0")},
    };
    // The case name is streamed so that a failing row says which row it was.
    for (const auto& c : cas) EXPECT_EQ(c.Titre, c.Attendu) << c.Cas;
}

TEST(InformationApplication, TexteVersVersion) {
    const Ref<TInformationApplicationZEB> information = Information();
    // Each dotted number becomes one byte of Numeros, in order. A value above 255 still takes a
    // single byte, as the second row shows.
    const struct {
        QString Texte;
        QByteArray Numeros;
    } cas[] = {{QStringLiteral("20.0.1.11"), QByteArray("\x14\x00\x01\x0b", 4)},
               {QStringLiteral("300.1"), QByteArray("\x2c\x01", 2)},  // 300 kept as a byte
               {QStringLiteral("7"), QByteArray("\x07", 1)}};
    for (const auto& c : cas) {
        const TypeVersion version = information->TexteVersVersion(c.Texte);
        EXPECT_EQ(version.Numeros, c.Numeros) << c.Texte.toStdString();
        // The name is the product's short name whatever the text.
        EXPECT_EQ(version.NomApplication, QStringLiteral("ZEB"));
    }
    // A part that is not digits, an empty part between dots and an empty text are each refused
    // with EConvertError.
    for (const QString& mauvais : {QStringLiteral("20.0.x"), QStringLiteral("20..1"), QString()})
        EXPECT_THROW(information->TexteVersVersion(mauvais), EConvertError) << mauvais.toStdString();
}

TEST(IdentiteService, NomEtTitreDuService) {
    const TypeVersion v = TInformationApplicationZEB::VersionZEB();
    // The ten UTF-16 bytes of the folder text C:\R\ give the CRC 6DC6EEEB.
    const TIdentiteService windows = IdentiteServiceRazide(QStringLiteral("Razide ZEB"), v, QStringLiteral("C:\\R\\"));
    // The identifier joins the label without its space, 200, the folder CRC in hex and then
    // Service; the title keeps spaces between the same parts.
    EXPECT_EQ(windows.Identifiant, QStringLiteral("RazideZEB2006DC6EEEBService"));
    EXPECT_EQ(windows.Titre, QStringLiteral("Razide ZEB 200 6DC6EEEB"));
    // On Linux the folder text is the executable's folder with a final "/".
    const TIdentiteService linux_ = IdentiteServiceRazide(QStringLiteral("Razide ZEB"), v, QStringLiteral("/R/"));
    EXPECT_EQ(linux_.Identifiant, QStringLiteral("RazideZEB20085E248A7Service"));
    EXPECT_EQ(linux_.Titre, QStringLiteral("Razide ZEB 200 85E248A7"));
    // Here the folder text is absolute and ends in a slash, the form the Linux case above is built
    // on.
    EXPECT_TRUE(DossierProgrammePourService().endsWith(u'/'));
    EXPECT_TRUE(DossierProgrammePourService().startsWith(u'/'));
}

}  // namespace
