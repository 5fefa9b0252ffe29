#include "Cadre/Journaux/JournalEvenementsHTML.h"

#include "Cadre/Journaux/FluxJournal.h"
#include "Cadre/Journaux/PageJournal.h"
#include "Cadre/Journaux/SauvegardesJournal.h"
#include "Cadre/ValeursRegistre/Repertoires.h"

#include "Donnees/NetFichiers/File.h"
#include "Objets/Outils/Chemins.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Two digits (the fields of a date and a time are below 100).
void AjouterDeux(QString& texte, int nombre) {
    texte += QChar(u'0' + nombre / 10 % 10);
    texte += QChar(u'0' + nombre % 10);
}

// dd/mm/yyyy and hh:mm:ss:z (milliseconds without leading zeros).
QString TexteDate(const QDate& date) {
    QString texte;
    texte.reserve(10);
    AjouterDeux(texte, date.day());
    texte += u'/';
    AjouterDeux(texte, date.month());
    texte += u'/';
    texte += QString::number(date.year()).rightJustified(4, u'0');
    return texte;
}

QString TexteHeure(const QTime& heure) {
    QString texte;
    texte.reserve(12);
    AjouterDeux(texte, heure.hour());
    texte += u':';
    AjouterDeux(texte, heure.minute());
    texte += u':';
    AjouterDeux(texte, heure.second());
    texte += u':';
    texte += QString::number(heure.msec());
    return texte;
}

}  // namespace

TJournalEvenementsHTML::TJournalEvenementsHTML(const QString& dossier, const QString& nomFichier,
                                               const IHorloge& horloge)
    : TObjetInterfacable(true),
      FDossier(dossier),
      FNomFichier(nomFichier),
      FDossierTemporaire(TPath::GetCheminTemporaire()),
      FPid(QString::number(QCoreApplication::applicationPid())),
      FHorloge(horloge) {
    const QString interne = QString::fromUtf16(kCategorieInterne);
    DeclarerCategorie(interne, interne, interne, true, 1, 1);
}

bool TJournalEvenementsHTML::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IJournalEvenementsFichier, IJournalEvenements>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

QString TJournalEvenementsHTML::GetNomFichier() { return TPath::Make(FDossier, FNomFichier + FExtension); }

TStream* TJournalEvenementsHTML::GetFlux() { return FFichier ? FFichier->GetStream() : nullptr; }

QString TJournalEvenementsHTML::NomFichierAffichage() const {
    return TPath::Make(FDossierTemporaire, FNomFichier + QStringLiteral(".html"));
}

void TJournalEvenementsHTML::DeclarerCategorie(const QString& identifiant, const QString& nom,
                                               const QString& description, bool obligatoire,
                                               quint32 niveauActivationMax, quint32 niveauActivation) {
    FCategories.insert(identifiant,
                       TCategorie{identifiant, nom, description, obligatoire, niveauActivation, niveauActivationMax});
}

void TJournalEvenementsHTML::SetNiveauActivation(const QString& categorie, quint32 niveau) {
    const auto trouvee = FCategories.find(categorie);
    if (trouvee != FCategories.end()) trouvee->FNiveauActivation = niveau;
}

qint64 TJournalEvenementsHTML::PreparerFichier() {
    // One look at the file: whether it is there, and its size, which other
    // processes writing the same journal make grow too. The open file first
    // (no path to walk); once removed or emptied, it is let go and the name
    // looked at again.
    if (FFlux) {
        const qint64 taille = FFlux->TailleSiNomme();
        if (taille > 0) return taille;
        FFichier.reset();
        FFlux = nullptr;
    }
    const QString fichier = GetNomFichier();
    struct stat etat;
    if (::stat(QFile::encodeName(fichier).constData(), &etat) == 0 && etat.st_size > 0) return etat.st_size;
    // Missing, or left empty by a roll-over cut short: it starts again with
    // the viewer page.
    if (!TDirectory::Exists(FDossier)) TDirectory::CreateDirectory(FDossier);
    Possede<TFormateurTexte> page(Creer<TFormateurTexte>(QStringConverter::Utf8, QString(), QString(),
                                                         TModeErreur::Exception,
                                                         Possede<TStream>(new TFileStream(fichier, fmCreate))));
    page->WriteString(PageJournal());
    return page->GetStream()->Size();
}

void TJournalEvenementsHTML::Ouvrir() {
    if (FFichier) return;
    auto flux = std::make_unique<TFluxJournal>(GetNomFichier());
    flux->ReparerFin(PageJournal().toUtf8() + QByteArrayLiteral("\r\n"));
    FFlux = flux.get();
    FFichier.reset(Creer<TFormateurTexte>(QStringConverter::Utf8, QStringLiteral("  "), QString(),
                                          TModeErreur::Exception, Possede<TStream>(flux.release())));
}

void TJournalEvenementsHTML::Ecrire(const TChampsEvenementJournal& champs) {
    FFichier->WriteString(LigneEvenementJournal(champs));
}

void TJournalEvenementsHTML::AjouterEvenement(const QString& categorie, const QString& priorite,
                                              const QString& information, const QString& detail, quint32 niveau) {
    try {
        const auto trouvee = FCategories.constFind(categorie);
        if (trouvee == FCategories.cend()) return;
        if (categorie != QString::fromUtf16(kCategorieInterne) && trouvee->FNiveauActivation < niveau) return;
        const qint64 taille = PreparerFichier();
        Ouvrir();
        const QDateTime maintenant = FHorloge.Maintenant();
        // The day's text is made once a day.
        if (maintenant.date() != FJourTexte) {
            FJourTexte = maintenant.date();
            FDateTexte = TexteDate(FJourTexte);
        }
        const TChampsEvenementJournal champs{FPid,       trouvee->FNom, priorite, information, detail, FDateTexte,
                                             TexteHeure(maintenant.time())};
        if (taille > FTailleMax) Basculer(champs);
        Ecrire(champs);
    } catch (...) {
        // An unwritable folder, a locked file, a full disk: the event is
        // lost, the program goes on.
    }
}

bool TJournalEvenementsHTML::Basculer(const TChampsEvenementJournal& evenement) {
    const QDateTime maintenant = FHorloge.Maintenant();
    // The backup is written whole, then renamed into place, before the
    // journal is emptied; without it the journal grows on. A name taken
    // (another roll-over of the same millisecond) is never replaced: the
    // next rank is tried.
    QString sauvegarde;
    for (qint32 rang = 1;; ++rang) {
        if (rang > kRangsSauvegardeMax) return false;
        sauvegarde = NomSauvegardeJournal(FPrefixeSauvegarde, maintenant, rang, FExtension);
        const QFileInfo place(TPath::Make(FDossier, sauvegarde));
        if (!place.exists() && !place.isSymLink()) break;
    }
    if (!CopierFichier(GetNomFichier(), TPath::Make(FDossier, sauvegarde), false)) return false;
    FFichier->GetStream()->SetSize(0);
    FFichier->WriteString(PageJournal());
    const QString interne = QString::fromUtf16(kCategorieInterne);
    TChampsEvenementJournal ligne = evenement;
    ligne.Categorie = FCategories.value(interne).FNom;
    ligne.Priorite = I_JournalEvenements_RS_PrioriteInfo.Texte();
    ligne.Information = QStringLiteral("Taille maximale atteinte");
    ligne.Detail = QStringLiteral("Sauvegarde dans le fichier : ") + sauvegarde;
    Ecrire(ligne);
    ElaguerSauvegardes();
    return true;
}

void TJournalEvenementsHTML::ElaguerSauvegardes() {
    QFileInfoList sauvegardes;
    for (const QFileInfo& info : QDir(FDossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!info.isSymLink() && info.fileName().startsWith(FPrefixeSauvegarde, Qt::CaseInsensitive))
            sauvegardes << info;
    if (sauvegardes.size() <= FNombreMaxSauvegardes) return;
    QFile::remove(sauvegardes.at(PlusAncienneSauvegardeJournal(sauvegardes, FPrefixeSauvegarde, FExtension)).filePath());
}

void TJournalEvenementsHTML::Afficher() {
    try {
        PreparerFichier();
        if (!CopierFichier(GetNomFichier(), NomFichierAffichage(), true)) return;
        // Without a display (service mode, tests) there is nothing to open it with.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(NomFichierAffichage()));
    } catch (...) {
    }
}
