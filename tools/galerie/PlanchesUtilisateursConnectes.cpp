// Sheets of the connected-users panel, over fake data: a relay server
// component whose tables hold a few peers (a relay expanded with its
// connections in italics, a base being sent, a locked exclusive mode, a
// present client), dated on a fixed clock.

#include "Planche.h"

#include "RelaisIhm/UtilisateursConnectes/ActionUtilisateursConnectesServeur.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"

#include "Ihm/GestionSkin/SkinData.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <cstring>

namespace {

// One peer of the sheet.
struct TPairGalerieUtilisateurs {
    qint32 Ident, Parent;
    TypeGenreProcess Genre;
    const char16_t* Host;
    quint8 Octet4;
    quint16 Port;
    const char16_t* Identite;
    quint8 GenreUtilisateur;
    const char16_t* Base;
    TypeGenreBaseDemandee GenreBase;
    TypeStatutConnection Statut;
    qint32 MinutesDepuisConnexion;
    qint32 Recu, Taille;
    bool Verrouille;
};

TypeClientIP ClientGalerieUtilisateurs(const TPairGalerieUtilisateurs& p, const QDateTime& maintenant) {
    TypeAdresseSocket adresse;
    adresse.Famille = 2;
    adresse.Port[0] = quint8(p.Port >> 8);
    adresse.Port[1] = quint8(p.Port);
    const quint8 octets[4] = {192, 168, 1, p.Octet4};
    std::memcpy(adresse.Adresse, octets, sizeof octets);
    TypeClientIP client = NouveauClientIP(p.Ident, p.Parent, adresse,
                                          DateHeureLocale(maintenant.addSecs(-60ll * p.MinutesDepuisConnexion)));
    client.GenreClient = p.Genre;
    client.Host = QString::fromUtf16(p.Host);
    client.StrIdentiteClient = QString::fromUtf16(p.Identite);
    client.GenreUtilisateur = p.GenreUtilisateur;
    client.StrBaseDemandee = QString::fromUtf16(p.Base);
    client.GenreBaseDemandee = p.GenreBase;
    client.Statut = p.Statut;
    client.ModeExclusifVerrouille = p.Verrouille;
    const QByteArray fichier = EncoderEnregistrement(TypeInfosFichierEmis{p.Taille, p.Recu});
    std::memcpy(client.InfosEmissionFichier, fichier.constData(), sizeof client.InfosEmissionFichier);
    return client;
}

// What the sheet's panel stands on, freed with it: the server component
// (at its last release, once the panel's data source lets it go), and skin
// data in the sheet's set, as the main window's has one chosen (the
// environment's has none, and choosing one there would change the other
// themes' sheets).
struct TDonneesPlancheUtilisateurs : QObject {
    explicit TDonneesPlancheUtilisateurs(int jeu) { Skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[jeu]); }
    Possede<THvServeur> Serveur{Creer<THvServeur>()};
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
    THvbsSkinData Skin;
};

std::unique_ptr<QWidget> PlancheUtilisateursConnectes(const TContextePlanche& contexte) {
    static const THorlogeManuelle horloge;
    const QDateTime maintenant = horloge.Maintenant();
    static constexpr TPairGalerieUtilisateurs kPairs[] = {
        {1, 1, GP_Client, u"poste-12", 12, 52001, u"DUPONT Marie", 1, u"Collège Jean Moulin", GBD_BasePubliee,
         AutoriseModif, 26 * 60, 0, 0, false},
        {2, 2, GP_Client, u"", 20, 52110, u"MARTIN Paul", 0, u"Collège Jean Moulin", GBD_BasePubliee, AutoriseConsult,
         3, 1 << 20, 4 << 20, false},
        {3, 3, GP_Client, u"secretariat", 31, 52200, u"<b>Durand</b> & Cie", 2, u"12/03/2011", GBD_BaseArchive,
         AutoriseModif, 75, 0, 0, true},
        {5, 5, GP_Razide, u"relais-annexe", 40, 49600, u"", 0, u"", GBD_Nul, AutoriseModif, 3 * 60, 0, 0, false},
        {6, 5, GP_Client, u"", 41, 52301, u"BERNARD Luc", 1, u"2011-2012", GBD_BaseAnneePrecedente, AutoriseModif, 50,
         0, 0, false},
        {7, 5, GP_Client, u"annexe-cdi", 42, 52302, u"PETIT Anne", 0, u"Lycée Victor Hugo", GBD_BasePubliee,
         AutoriseConsult, 12, 0, 0, false},
    };
    auto* porteur = new TDonneesPlancheUtilisateurs(contexte.Jeu);
    THvServeur& serveur = *porteur->Serveur;
    for (const TPairGalerieUtilisateurs& p : kPairs)
        serveur.GetClientsConnectes().Creer(ClientGalerieUtilisateurs(p, maintenant));
    TypeClientIP present = ClientGalerieUtilisateurs(
        {100, 100, GP_Client, u"", 77, 53000, u"", 0, u"", GBD_Nul, NonAutorise, 0, 0, 0, false}, maintenant);
    present.Proto = UDP;
    serveur.GetClientsPresents().Creer(present);

    auto planche = std::make_unique<TPlanche>(1);
    auto* panneau = new TFrameUtilisateursConnectesServeur(nullptr, {Ref<IVueServeurRazide>(porteur->Vue.get()), &porteur->Skin});
    porteur->setParent(panneau);
    panneau->FrameListe().SetHorloge(horloge);
    panneau->Actualiser();
    panneau->setFixedSize(800, 250);
    panneau->FrameListe().ListeConnections().Liste().AjouterLigneSelection(1);
    planche->Ajouter(QStringLiteral("relais déployé, base en cours d'envoi, mode exclusif verrouillé, client présent"),
                     panneau);
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesUtilisateursConnectes() {
    return {{QStringLiteral("utilisateurs_connectes"), PlancheUtilisateursConnectes}};
}
