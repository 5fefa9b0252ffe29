#include "Objets/Services/SansEcran.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/JournauxEvenements.h"

// ---- What the stand-ins share

void TSansEcran::Noter(const QString& appel) {
    // The oldest call is dropped first, so only the last kAppelsGardes calls are kept.
    if (FAppels.size() >= kAppelsGardes) FAppels.removeFirst();
    FAppels << appel;
}

void TSansEcran::Journaliser(const QString& categorie, bool erreur, const QString& information,
                             const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    // With no journals registered, nothing is journalled and no error is raised; each event is
    // given level 1.
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(
            categorie, erreur ? I_JournalEvenements_RS_PrioriteErreur.Texte() : I_JournalEvenements_RS_PrioriteInfo.Texte(),
            information, detail, 1);
}

// ---- The user-interface services

TServicesInterfaceUtilisateurSansEcran::TServicesInterfaceUtilisateurSansEcran(const IHorloge& horloge)
    : FHorloge(horloge) {}

qint32 TServicesInterfaceUtilisateurSansEcran::AfficherMessage(bool afficher, const QString& texte,
                                                                const QString& titre, quint8 typeMessage,
                                                                quint8 boutons, QWidget*, bool) {
    // A shown box goes through the four-argument overload, which records it. A box not shown is
    // not recorded; only its answer is computed.
    return afficher ? AfficherMessage(texte, titre, quint32(typeMessage), quint32(boutons))
                    : ReponseSansAffichage(typeMessage);
}

qint32 TServicesInterfaceUtilisateurSansEcran::AfficherMessageSimple(const QString& texte) {
    // A titled box with no buttons is recorded, yet the answer is always Valider, as the plain
    // box's single button would give.
    AfficherMessage(texte, QString(), quint32(BM_Titre), 0u);
    return kReponseValider;
}

void TServicesInterfaceUtilisateurSansEcran::AfficherMessageAvecDelai(const QString& message, const QString& titre,
                                                                      qint32 delaiMs, quint8 typeMessage,
                                                                      quint8 boutons, bool) {
    // The arguments are reordered to the transports' order, buttons before type.
    AfficherMessageAvecDelai(message, titre, delaiMs, quint32(boutons), quint32(typeMessage));
}

qint32 TServicesInterfaceUtilisateurSansEcran::AfficherMessage(const QString& texte, const QString& titre,
                                                                quint32 typeMessage, quint32 boutons) {
    Noter(QStringLiteral("Message(%1, %2) : ").arg(typeMessage).arg(boutons) + texte);
    // Bounded in the same way as the noted calls.
    if (FBoites.size() >= kAppelsGardes) FBoites.removeFirst();
    FBoites.append({texte, titre, typeMessage, boutons});
    // Only BM_Erreur takes the error priority: type 3 is journalled as Anomalie, every other type
    // as Informations.
    Journaliser(QStringLiteral("Divers"), typeMessage == BM_Erreur, titre, texte);
    // For example, BM_Aide answers Valider and BM_Confirmation answers Oui.
    return ReponseSansAffichage(typeMessage);
}

void TServicesInterfaceUtilisateurSansEcran::AfficherMessageAvecDelai(const QString& message, const QString& titre,
                                                                      qint32 delaiMs, quint32, quint32) {
    Noter(QStringLiteral("MessageAvecDelai(%1) : ").arg(delaiMs) + message);
    ++FNombreMessages;
    FDernierMessage = message;
    // A negative delay counts as 0. Example: a delay of 500 at clock 1000 ends at 1500. With 0,
    // the end is now, so MessageEnCours is already false.
    FFinMessage = FHorloge.Monotone() + qMax(0, delaiMs);
    Journaliser(InterfaceUtilisateur_RS_CategorieMessage.Texte(), false, titre, message);
}

// True only while the clock is strictly before the end set by the last self-closing message.
bool TServicesInterfaceUtilisateurSansEcran::MessageEnCours() { return FHorloge.Monotone() < FFinMessage; }

void TServicesInterfaceUtilisateurSansEcran::AfficherAttente(const QString& texte) {
    Noter(QStringLiteral("Attente : ") + texte);
    ++FProfondeurAttente;
    // Counts every wait shown, apart from the current depth.
    ++FAttentesAffichees;
}

// Clamped at zero, so an extra call leaves the depth at zero.
void TServicesInterfaceUtilisateurSansEcran::MasquerAttente() { FProfondeurAttente = qMax(0, FProfondeurAttente - 1); }

Ref<IServicesInterfaceUtilisateur> GetServicesInterfaceUtilisateur() {
    Ref<IServicesInterfaceUtilisateur> service;
    if (TryGetService(service)) return service;
    // Created once and shared when no service is registered. Because the lookup comes first, a
    // later registration takes over at the next call.
    static const Ref<IServicesInterfaceUtilisateur> sansEcran = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    return sansEcran;
}

// ---- The automatic update's questions

namespace {
const QString kCategorieMiseAJour = QStringLiteral("Mise à jour");
const QString kTitreMiseAJour = QStringLiteral("Mise à jour automatique");
}  // namespace

void TInterfaceMiseAJourSansEcran::AfficherMessage(const QString& texte) {
    Noter(QStringLiteral("MiseAJour.Message : ") + texte);
    Journaliser(kCategorieMiseAJour, false, kTitreMiseAJour, texte);
}

bool TInterfaceMiseAJourSansEcran::ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion,
                                                     ITelechargementMaj&) {
    Noter(QStringLiteral("MiseAJour.Proposer : ") + texteVersion);
    // The offer's URL and date are journalled, then the offer is refused and the download is never
    // started.
    Journaliser(kCategorieMiseAJour, false, texteVersion, offre.Url + QStringLiteral(" (") + offre.Date + u')');
    return false;
}

void TInterfaceMiseAJourSansEcran::AfficherAJour(const QString& texte) {
    Noter(QStringLiteral("MiseAJour.AJour : ") + texte);
    Journaliser(kCategorieMiseAJour, false, kTitreMiseAJour, texte);
}

Ref<IInterfaceMiseAJour> GetInterfaceMiseAJour() {
    Ref<IInterfaceMiseAJour> interface;
    if (TryGetService(interface)) return interface;
    return CreerRef<TInterfaceMiseAJourSansEcran>();
}
