/*
 * Keeps the application's settings as a DOM document loaded from one XML file when the object is
 * built, and writes it back when Sauver is called. Charger always starts from an empty "ROOT"
 * document and replaces it only with a file that reads fully, is within kTailleMax and has the
 * right root. A file that cannot be opened or read sets FNonLu, which makes Sauver refuse. A file
 * that is unusable is renamed aside through TPath::MettreDeCote, dated with the injected clock.
 * Every problem is journalled through JournaliserParametres.
 */
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"

#include "Cadre/ParametresXML/XMLUtils.h"
#include "Cadre/ValeursRegistre/Repertoires.h"
#include "Cadre/Utilitaires/Programme.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/Chemins.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/JournalSysteme/JournalSysteme.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kRacine = QStringLiteral("ROOT");

// At start the journals are not made yet: the system journal then tells it
// (standard error too in a terminal), so that the administrator sees it.
void JournaliserParametres(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    const bool service = TryGetJournauxEvenements(journaux);
    // The event journals get the error when they exist; the system journal is skipped only when
    // those journals include the GJE_Windows one.
    if (service)
        journaux->AjouterEvenement(QStringLiteral("Divers"), I_JournalEvenements_RS_PrioriteErreur.Texte(), information,
                                   detail, 1);
    if (service && journaux->GetJournal(GJE_Windows)) return;
    TEvenementSysteme evenement;
    evenement.Priorite = TPrioriteSysteme::Erreur;
    evenement.Source = NomProgrammeSansExtension();
    evenement.Texte = information + QStringLiteral(" : ") + detail;
    JournalSysteme().Ecrire(evenement);
}

}  // namespace

Ref<IPersistanceParametresApplicatif> GetPersistanceParametresApplicatif() {
    return GetService<IPersistanceParametresApplicatif>();
}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const QString& nomFichier, const IHorloge& horloge)
    : TObjetInterfacable(true),
      FNomFichier(nomFichier.isEmpty() ? NomFichierParDefaut() : nomFichier),
      FHorloge(horloge) {
    // Loading in the constructor lets GetRacine be used at once, even when the file was bad.
    Charger();
}

bool TPersistanceParametresApplicatif::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IPersistanceParametresApplicatif>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

QString TPersistanceParametresApplicatif::NomFichierParDefaut() {
    return RepertoireApplication() + NomProgrammeSansExtension() + QStringLiteral(".xcfg");
}

namespace {

QDomProcessingInstruction DeclarationUtf8(QDomDocument& document) {
    return document.createProcessingInstruction(QStringLiteral("xml"),
                                                QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
}

}  // namespace

void TPersistanceParametresApplicatif::NouveauDocument() {
    FDocument = QDomDocument();
    FDocument.appendChild(DeclarationUtf8(FDocument));
    FDocument.appendChild(FDocument.createElement(kRacine));
}

void TPersistanceParametresApplicatif::MettreDeCote(const QString& raison) {
    // An empty result means the rename failed, and the file stays in place.
    const QString aPart = TPath::MettreDeCote(FNomFichier, FHorloge.Maintenant());
    JournaliserParametres(QStringLiteral("Fichier de paramètres illisible"),
                raison + (aPart.isEmpty() ? QStringLiteral(" ; laissé en place")
                                          : QStringLiteral(" ; mis de côté sous ") + aPart));
}

void TPersistanceParametresApplicatif::Charger() {
    NouveauDocument();
    FNonLu = false;
    QFile fichier(FNomFichier);
    // No file is not an error: the empty document stands for every default, and saving will create
    // the file.
    if (!fichier.exists()) return;
    // A file that cannot be read now may be read at the next start: it
    // stays, and nothing is saved over it meanwhile.
    const auto inaccessible = [&] {
        FNonLu = true;
        JournaliserParametres(QStringLiteral("Fichier de paramètres inaccessible"),
                              FNomFichier + QStringLiteral(" : ") + fichier.errorString());
    };
    if (!fichier.open(QIODevice::ReadOnly)) return inaccessible();
    // The size is checked before anything is read.
    if (fichier.size() > kTailleMax) {
        fichier.close();
        MettreDeCote(FNomFichier + QStringLiteral(" : taille excessive (%1 octets, au plus %2)")
                                       .arg(QFileInfo(FNomFichier).size())
                                       .arg(kTailleMax));
        return;
    }
    // One byte more than the limit is read, so that a file that grew since the size check is
    // caught below.
    const QByteArray contenu = fichier.read(kTailleMax + 1);
    if (fichier.error() != QFileDevice::NoError) return inaccessible();
    fichier.close();
    QDomDocument document;
    QString erreur;
    if (contenu.size() > kTailleMax) {
        MettreDeCote(FNomFichier + QStringLiteral(" : taille excessive"));
        return;
    }
    if (!LireDocumentXML(contenu, document, erreur)) {
        MettreDeCote(FNomFichier + QStringLiteral(" : ") + erreur);
        return;
    }
    // A well-formed file with another root is still set aside, so that its elements are not mixed
    // with the settings.
    if (document.documentElement().tagName() != kRacine) {
        MettreDeCote(FNomFichier + QStringLiteral(" : root invalide"));
        return;
    }
    // The file is written back in UTF-8 whatever it declared: an encoding
    // the writer cannot produce would be declared over UTF-8 bytes, and the
    // file saved would read back otherwise.
    const QDomNode declaration = document.firstChild();
    if (declaration.isProcessingInstruction() && declaration.nodeName() == QStringLiteral("xml"))
        document.replaceChild(DeclarationUtf8(document), declaration);
    FDocument = document;
}

bool TPersistanceParametresApplicatif::Sauver() {
    try {
        // A file that could not be read at load is never replaced, so that its settings can still
        // be read at the next start.
        if (FNonLu) return false;
        // The document is serialised with an indentation of 2 spaces.
        const QByteArray contenu = FDocument.toByteArray(2);
        // Never a file that the next start could not read: its settings would all be lost.
        QDomDocument relu;
        QString erreur;
        if (contenu.size() > kTailleMax || !LireDocumentXML(contenu, relu, erreur)) {
            JournaliserParametres(QStringLiteral("Fichier de paramètres non enregistré"),
                                  FNomFichier + QStringLiteral(" : ") +
                                      (erreur.isEmpty() ? QStringLiteral("taille excessive") : erreur));
            return false;
        }
        const QString dossier = QFileInfo(FNomFichier).absolutePath();
        // A missing folder is created; if that fails, the save fails.
        if (!TDirectory::Exists(dossier) && !TDirectory::CreateDirectory(dossier)) return false;
        QSaveFile fichier(FNomFichier);
        if (!fichier.open(QIODevice::WriteOnly)) return false;
        if (fichier.write(contenu) != contenu.size()) {
            // Cancelling leaves the previous file untouched.
            fichier.cancelWriting();
            return false;
        }
        // The commit renames the new file over the old one; false when that fails.
        return fichier.commit();
    } catch (...) {
        return false;
    }
}
