// A base of one file and a base of two, killed at random write points while
// it commits and saves, then filled up to a file-size limit: after each, a
// fresh opening reads a base that holds every commit acknowledged before,
// and leaves no new file of a cut save behind.

#include "NetBaseMemoireEssai.h"

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/NetFichiers/FichiersEssai.h"
#include "Donnees/NetFichiers/ProcessusEnfant.h"
#include "Donnees/NetFichiers/RemplacementFichiers.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace essai_netbase;

namespace {

// A command that takes more than one write to append.
class TCommandeEssaiLongue : public essai_commandes::TCommandeEssaiValeur {
    ORVO_SERIALISABLE(TCommandeEssaiLongue, essai_commandes::TCommandeEssaiValeur)

public:
    using TCommandeEssaiValeur::TCommandeEssaiValeur;
    static Ref<IMetaInfo> MetaInfoAlias() {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{A040AF24-33F1-499B-82F0-C7FF007531E5}"),
                                               QStringLiteral("XL"));
    }
    void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeEssaiValeur::EcrireFichierCommandes(formatter, format);
        formatter->WriteString(QString(70 * 1024, u'x'));
    }
    void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeEssaiValeur::LireFichierCommandes(formatter, format);
        QString remplissage;
        if (LectureReussie(formatter)) formatter->ReadString(remplissage);
    }
};

// The values committed, kept as its articles: each command applied adds one.
class TDonneeValeurs : public TNetDonneeEssai {
    ORVO_CLASSE(TDonneeValeurs, TNetDonneeEssai)

public:
    using TNetDonneeEssai::TNetDonneeEssai;
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override {
        if (auto* valeur = dynamic_cast<essai_commandes::TCommandeEssaiValeur*>(&commande))
            Articles << Article{quint32(valeur->Valeur), QStringLiteral("v")};
        return nullptr;
    }
    QList<qint32> Valeurs() const {
        QList<qint32> valeurs;
        for (const Article& article : Articles) valeurs << qint32(article.Ident);
        return valeurs;
    }
};

// The values in the parameters file, or in a file of their own.
class TNetBaseValeurs : public TNetBaseMonoFichier {
    ORVO_CLASSE(TNetBaseValeurs, TNetBaseMonoFichier)

public:
    TNetBaseValeurs(TBaseXiEssai& xi, const QString& chemin, bool aPart)
        : TNetBaseMonoFichier(false, &xi, 0, TNetBase::FabriqueNetFichiers(CreerRef<TFormatsEssai>(), chemin)),
          FAPart(aPart) {
        SetVersionBase(VersionCourante(), true);
    }
    TypeVersion VersionCourante() override { return TypeVersion::Creer({1, 0, 0, 0}, QString()); }
    TDonneeValeurs* Valeurs() { return dynamic_cast<TDonneeValeurs*>(GetNetDonnee(QStringLiteral("Valeurs"))); }

protected:
    void CreerNetDonnees() override {
        AjouterFichier(FAPart ? QStringLiteral("Valeurs.val") : QString(),
                       Possede<TCustomNetDonnee>(new TDonneeValeurs(QStringLiteral("Valeurs"))));
    }

private:
    bool FAPart;
};

struct BaseValeurs {
    BaseValeurs(const QString& chemin, bool aPart) : Net(::Creer<TNetBaseValeurs>(Xi, chemin, aPart)) {}
    TBaseXiEssai Xi;
    Possede<TNetBaseValeurs> Net;
};

class NetBaseInterruptions : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite() {
        essai_commandes::DeclarerCommandesEssai();
        DeclarerCommandeModification<TCommandeEssaiLongue>();
    }

protected:
    void TearDown() override { TFichierReseau::SetPointEcriture({}); }

    QString Chemin() const { return FDossier.filePath(QStringLiteral("Base.essai")); }

    // Opens (or creates) the base, then commits the values after the last
    // one read, one by one, saving every third: each commit and save
    // returned is told on `sortie`, a value as "v<n>", a save as "s".
    // Raises what an operation raises.
    void Travailler(int sortie, qint32 commits) {
        BaseValeurs base(Chemin(), GetParam());
        Ref<IResultat> resultat;
        if (QFile::exists(Chemin()))
            base.Net->Ouvrir(Chemin(), {GOF_LectureEcriture}, resultat);
        else
            base.Net->Creer(Chemin(), {GOF_LectureEcriture}, resultat);
        base.Net->SetCommandesVersFichier(true);
        TDonneeValeurs* valeurs = base.Net->Valeurs();
        qint32 derniere = valeurs->Valeurs().isEmpty() ? 0 : valeurs->Valeurs().last();
        for (qint32 i = 1; i <= commits; ++i) {
            const qint32 valeur = ++derniere;
            const Ref<ITransactionBase> transaction = base.Net->CommencerTransaction(false);
            valeurs->Articles << TNetDonneeEssai::Article{quint32(valeur), QStringLiteral("v")};
            TypeCommandesModification commandes;
            if (valeur % 2)
                commandes.emplace_back(Creer<essai_commandes::TCommandeEssaiValeur>(valeurs, valeur));
            else
                commandes.emplace_back(Creer<TCommandeEssaiLongue>(valeurs, valeur));
            Caster<ITransactionNetBase>(transaction.get())->AjouterCommandes(std::move(commandes));
            transaction->Valider();
            Dire(sortie, "v" + QByteArray::number(valeur));
            if (i % 3 == 0) {
                base.Net->Enregistrer(0, 0, resultat);
                if (resultat) throw EExceptionNet(resultat);
                Dire(sortie, "s");
            }
        }
        base.Net->FermerAvecParametres(false, 0, 0);
    }

    static void Dire(int sortie, const QByteArray& ligne) {
        const QByteArray octets = ligne + '\n';
        (void)::write(sortie, octets.constData(), size_t(octets.size()));
    }

    // The last value acknowledged in what a child told.
    static qint32 DerniereValeur(const QByteArray& dit, qint32 avant) {
        for (const QByteArray& ligne : dit.split('\n'))
            if (ligne.startsWith('v')) avant = ligne.mid(1).toInt();
        return avant;
    }

    // A fresh opening: the values read, and nothing of a cut save left.
    QList<qint32> Relire() {
        BaseValeurs base(Chemin(), GetParam());
        Ref<IResultat> resultat;
        base.Net->Ouvrir(Chemin(), {GOF_LectureEcriture}, resultat);
        EXPECT_EQ(resultat, nullptr) << Messages(resultat).join(u'\n').toStdString();
        const QList<qint32> valeurs = base.Net->Valeurs()->Valeurs();
        base.Net->FermerAvecParametres(false, 0, 0);
        for (const QString& nom : Entrees(FDossier.path()))
            EXPECT_FALSE(nom.endsWith(QStringLiteral(".tmp")) || nom.endsWith(QStringLiteral(".remplacement")))
                << nom.toStdString();
        return valeurs;
    }

    static QList<qint32> DeUnA(qint32 n) {
        QList<qint32> valeurs;
        for (qint32 i = 1; i <= n; ++i) valeurs << i;
        return valeurs;
    }

    QTemporaryDir FDossier;
};

TEST_P(NetBaseInterruptions, ToutCommitAcquisSurvitAUnArretBrutal) {
    constexpr qint32 kCommits = 6;
    constexpr int kArrets = 24;
    // The write points of one round on an existing base, counted by a round
    // run whole after the one that created it.
    qint32 points = 0;
    qint32 acquises = 0;
    for (int tour = 0; tour < 2; ++tour) {
        TProcessusEnfant enfant([&](int sortie) {
            qint32 compte = 0;
            TFichierReseau::SetPointEcriture([&] { ++compte; });
            Travailler(sortie, kCommits);
            Dire(sortie, "p" + QByteArray::number(compte));
            return 0;
        });
        const QByteArray dit = enfant.LireTout();
        ASSERT_EQ(enfant.Attendre(), 0);
        acquises = DerniereValeur(dit, 0);
        points = dit.mid(dit.lastIndexOf('p') + 1).trimmed().toInt();
    }
    ASSERT_EQ(acquises, 2 * kCommits);
    ASSERT_EQ(Relire(), DeUnA(acquises));
    ASSERT_GT(points, kCommits);

    QRandomGenerator hasard(35);
    int tues = 0;
    for (int essai = 0; essai < kArrets; ++essai) {
        const qint32 arret = qint32(hasard.bounded(points)) + 1;
        SCOPED_TRACE(testing::Message() << "essai " << essai << ", arrêt au point " << arret);
        TProcessusEnfant enfant([&](int sortie) {
            qint32 compte = 0;
            TFichierReseau::SetPointEcriture([&] {
                if (++compte == arret) ::raise(SIGKILL);
            });
            Travailler(sortie, kCommits);
            return 0;
        });
        const QByteArray dit = enfant.LireTout();
        const int fin = enfant.Attendre();
        if (fin == -SIGKILL) ++tues;
        const qint32 dites = DerniereValeur(dit, acquises);
        const QList<qint32> lues = Relire();
        // The commit cut after its journal was written, before it was told, may be there.
        EXPECT_TRUE(lues == DeUnA(dites) || lues == DeUnA(dites + 1))
            << "acquises " << dites << ", lues " << lues.size();
        acquises = qint32(lues.size());
    }
    EXPECT_GT(tues, kArrets / 2);
}

TEST_P(NetBaseInterruptions, UnDisquePleinNePerdRienDeCeQuiEstAcquis) {
    qint32 acquises = 0;
    for (const rlim_t marge : {rlim_t(100), rlim_t(40 * 1024), rlim_t(100 * 1024)}) {
        SCOPED_TRACE(marge);
        TProcessusEnfant enfant([&](int sortie) {
            if (QFile::exists(Chemin())) {
                const TLimiteTailleFichiers limite(rlim_t(QFileInfo(Chemin()).size()) + marge);
                Travailler(sortie, 30);
            } else {
                Travailler(sortie, 3);
            }
            return 0;
        });
        const QByteArray dit = enfant.LireTout();
        enfant.Attendre();
        const qint32 dites = DerniereValeur(dit, acquises);
        const QList<qint32> lues = Relire();
        EXPECT_TRUE(lues == DeUnA(dites) || lues == DeUnA(dites + 1)) << "acquises " << dites << ", lues " << lues.size();
        acquises = qint32(lues.size());
    }
    EXPECT_GT(acquises, 3);
}

INSTANTIATE_TEST_SUITE_P(UnOuDeuxFichiers, NetBaseInterruptions, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("DeuxFichiers") : std::string("UnFichier");
                         });

}  // namespace
