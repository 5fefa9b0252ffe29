#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"

#include "Cadre/Registre/Repertoires.h"
#include "Cadre/Services/Programme.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/Chemins.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/JournauxEvenements.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kRacine = QStringLiteral("ROOT");

void JournaliserParametres(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Divers"), I_JournalEvenements_RS_PrioriteErreur.Texte(), information,
                                   detail, 1);
}

}  // namespace

Ref<IPersistanceParametresApplicatif> GetPersistanceParametresApplicatif() {
    return GetService<IPersistanceParametresApplicatif>();
}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const QString& nomFichier, const IHorloge& horloge)
    : TObjetInterfacable(true),
      FNomFichier(nomFichier.isEmpty() ? NomFichierParDefaut() : nomFichier),
      FHorloge(horloge) {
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
    const QString aPart = TPath::MettreDeCote(FNomFichier, FHorloge.Maintenant());
    JournaliserParametres(QStringLiteral("Fichier de paramètres illisible"),
                raison + (aPart.isEmpty() ? QStringLiteral(" ; laissé en place")
                                          : QStringLiteral(" ; mis de côté sous ") + aPart));
}

void TPersistanceParametresApplicatif::Charger() {
    NouveauDocument();
    QFile fichier(FNomFichier);
    if (!fichier.exists()) return;
    // A file that cannot be read now may be read at the next start: it stays.
    if (!fichier.open(QIODevice::ReadOnly)) {
        JournaliserParametres(QStringLiteral("Fichier de paramètres inaccessible"),
                    FNomFichier + QStringLiteral(" : ") + fichier.errorString());
        return;
    }
    if (fichier.size() > kTailleMax) {
        fichier.close();
        MettreDeCote(FNomFichier + QStringLiteral(" : taille excessive"));
        return;
    }
    const QByteArray contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        JournaliserParametres(QStringLiteral("Fichier de paramètres inaccessible"),
                    FNomFichier + QStringLiteral(" : ") + fichier.errorString());
        return;
    }
    fichier.close();
    QDomDocument document;
    QString erreur;
    int ligne = 0, colonne = 0;
    if (!document.setContent(contenu, &erreur, &ligne, &colonne)) {
        MettreDeCote(QStringLiteral("%1 : %2 (ligne %3, colonne %4)").arg(FNomFichier, erreur).arg(ligne).arg(colonne));
        return;
    }
    // A settings file declares no document type: its entities would not be
    // written back, and the file saved would no longer load.
    if (!document.doctype().name().isEmpty()) {
        MettreDeCote(FNomFichier + QStringLiteral(" : déclaration de type de document"));
        return;
    }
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
        const QString dossier = QFileInfo(FNomFichier).absolutePath();
        if (!TDirectory::Exists(dossier) && !TDirectory::CreateDirectory(dossier)) return false;
        QSaveFile fichier(FNomFichier);
        if (!fichier.open(QIODevice::WriteOnly)) return false;
        const QByteArray contenu = FDocument.toByteArray(2);
        if (fichier.write(contenu) != contenu.size()) {
            fichier.cancelWriting();
            return false;
        }
        return fichier.commit();
    } catch (...) {
        return false;
    }
}
