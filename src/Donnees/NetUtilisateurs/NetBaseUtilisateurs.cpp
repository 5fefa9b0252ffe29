/*
 * Implements the network user base over the record tables of a TBaseXiUtilisateurs. The
 * constructor gives the single-file base a factory that makes its file, reading and writing
 * through the user-base format registry. CreerNetDonnees makes the four net tables and then
 * registers the initial-article managers, which DefinirGestionnairesArticlesInitiaux also
 * registers when they are set. The version from DefinirVersion is what the base reports as
 * current. The server profiles' annex data go through the profile net table, and only while it
 * exists.
 */
#include "Donnees/NetUtilisateurs/NetBaseUtilisateurs.h"

#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"
#include "Donnees/Proxies/ListeProxies.h"

namespace {
// The base's one file, in the user-base formats.
TNetBase::TFabriqueFichier FabriqueFichierUtilisateurs(const QString& chemin) {
    // One registry, captured by value in the lambda, is shared by every file the factory makes.
    const Ref<IListeNetFormatterClass> formats = CreerRef<TListeNetFormatterClassBaseUtilisateurs>();
    return [formats, chemin](TNetBase& base, const QString& nomFichier) -> Possede<TObjetInterfacable> {
        // An empty file name stands for the base's parameters file, placed at the constructor's
        // path; any other name makes a plain file at that name. The result of SetChemin is not
        // looked at.
        Possede<TNetFichier> fichier(nomFichier.isEmpty() ? Creer<TNetFichierParametresUtilisateurs>(base)
                                                          : Creer<TNetFichier>(base, QString()));
        fichier->SetListeFormatters(formats);
        Ref<IResultat> resultat;
        fichier->SetChemin(nomFichier.isEmpty() ? chemin : nomFichier, true, resultat);
        return fichier;
    };
}
}  // namespace

TNetBaseUtilisateurs::TNetBaseUtilisateurs(bool copie, TBaseXiUtilisateurs& base, TypeEnsembleEtatsNetBase etat,
                                           const QString& chemin, Ref<IPersonnalisationNetBase> personnalisation,
                                           TMulticastEventsManager* proprietaire)
    : TNetBaseMonoFichier(copie, &base, etat, FabriqueFichierUtilisateurs(chemin), std::move(personnalisation),
                          proprietaire),
      FBaseUtilisateurs(&base) {}

bool TNetBaseUtilisateurs::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IBaseNetUtilisateurs>(this, iid, obj) || TNetBaseMonoFichier::ChercherInterface(iid, obj);
}

void TNetBaseUtilisateurs::SetBaseXi(TBaseXi* baseXi) {
    TNetBaseMonoFichier::SetBaseXi(baseXi);
    // Null when the new base is not a user base; EnregistrerGestionnaires then registers nothing.
    FBaseUtilisateurs = dynamic_cast<TBaseXiUtilisateurs*>(baseXi);
}

void TNetBaseUtilisateurs::DefinirVersion(const QString& application, qint32 dernierNumero) {
    FVersion = TypeVersion::Creer({3, 0, 0, quint8(dernierNumero)}, application);
    SetVersionBase(FVersion, true);
}

void TNetBaseUtilisateurs::CreerNetDonnees() {
    // The inherited tables come first, then the four net tables in the order profile, user, group,
    // assignment. The managers are registered last, once the tables exist.
    TNetBaseMonoFichier::CreerNetDonnees();
    TInstanciateurProfilServeur::Instancier(*this);
    TInstanciateurUtilisateur::Instancier(*this);
    TInstanciateurGroupeUtilisateurs::Instancier(*this);
    TInstanciateurAffectationUtilisateur::Instancier(*this);
    EnregistrerGestionnaires();
}

qint32 TNetBaseUtilisateurs::AccepterVersionFichier(qint32 statut, const TypeVersion& version,
                                                    Ref<IResultat>& resultat) {
    const qint32 reponse = TNetBaseMonoFichier::AccepterVersionFichier(statut, version, resultat);
    // Only the generic refusal 0 is turned into acceptance (1); any other answer from the
    // single-file base passes through unchanged.
    return reponse == 0 ? 1 : reponse;
}

void TNetBaseUtilisateurs::DefinirGestionnairesArticlesInitiaux(Ref<IGestionnaireArticlesInitiaux> profils,
                                                                Ref<IGestionnaireArticlesInitiaux> utilisateurs,
                                                                Ref<IGestionnaireArticlesInitiaux> groupes,
                                                                Ref<IGestionnaireArticlesInitiaux> affectations) {
    FGestionnaires[0] = std::move(profils);
    FGestionnaires[1] = std::move(utilisateurs);
    FGestionnaires[2] = std::move(groupes);
    FGestionnaires[3] = std::move(affectations);
    // Registering right away makes managers set after the tables exist take effect. A null slot is
    // skipped, so it does not withdraw a manager registered earlier.
    EnregistrerGestionnaires();
}

void TNetBaseUtilisateurs::EnregistrerGestionnaires() {
    if (!FBaseUtilisateurs) return;
    const std::type_info* classes[] = {&typeid(TXiProfilServeur), &typeid(TXiUtilisateur),
                                       &typeid(TXiGroupeUtilisateurs), &typeid(TXiAffectationUtilisateur)};
    // FGestionnaires[i] pairs with classes[i], in the same order as the parameters of
    // DefinirGestionnairesArticlesInitiaux.
    for (int i = 0; i < 4; ++i)
        if (FGestionnaires[i]) FBaseUtilisateurs->DefinirGestionnaireArticlesInitiaux(*classes[i], FGestionnaires[i]);
}

void TNetBaseUtilisateurs::EcrireDonneesAnnexes(IFormatter& formatter) {
    if (TNetProfilServeur* profils = NetProfils()) profils->EcrireDonneesAnnexes(formatter);
}

void TNetBaseUtilisateurs::LireDonneesAnnexes(IFormatter& formatter, Ref<IResultat>& resultat) {
    // Reset first, so that without a profile table the result is null, which is no error.
    resultat = nullptr;
    if (TNetProfilServeur* profils = NetProfils()) profils->LireDonneesAnnexes(formatter, resultat);
}

void TNetBaseUtilisateurs::JournaliserErreursLecture(const Ref<IResultat>& resultat) {
    if (!resultat || !resultat->EstErreur()) return;
    const TableauResultats enfants = resultat->GetTousLesResultats();
    // An error with no children is logged once, with an empty detail. Otherwise each child is
    // logged under the parent's message.
    if (enfants.isEmpty()) JournaliserAnomalie(resultat->GetMessage(), QString());
    for (const Ref<IResultat>& enfant : enfants) JournaliserAnomalie(resultat->GetMessage(), enfant->GetMessage());
}

Ref<IServiceDistantProfilsServeurs> GetProxyServiceProfilsServeurs(const TListeProxiesServicesInvocables& proxies) {
    // The list is asked whether the service is listed before its interface is fetched; an unlisted
    // service gives a null reference.
    if (!proxies.ProxyRecense(IServiceDistantProfilsServeurs::IID)) return {};
    return Supports<IServiceDistantProfilsServeurs>(proxies.GetInterfaceService(IServiceDistantProfilsServeurs::IID));
}
