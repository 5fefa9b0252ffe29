// Parameter sets of a network base: their backups in each transaction, the
// "MP" command that carries their changes (layouts, replay from a journal,
// broken input), and the datum that applies it.

#include "Donnees/NetParametresBase/CommandeModificationParametreBase.h"
#include "Donnees/NetParametresBase/NetDonneeParametresBase.h"

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/Commandes/FormatterAliasCommandes.h"
#include "Donnees/NetBase/NetBaseMemoireEssai.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Parametres/OutilsParametres.h"

#include <gtest/gtest.h>

using namespace essai_netbase;


namespace {

// A set of two values; it notes the changes it is asked to apply.
class TParametresEssai : public TParametresBase {
    ORVO_CLASSE(TParametresEssai, TParametresBase)

public:
    TParametresEssai() : TParametresBase(true) {}

    QString Couleur = QStringLiteral("bleu");
    qint32 Taille = 1;
    QList<qint32> Operations;

    // A local change, as a set makes it through its persistence.
    void Changer(const QString& couleur, qint32 taille) {
        // AvantModification is called while the fields still hold their old values. The rollback
        // cases below expect the colour from before a level's first change to come back, so this
        // call has to precede the assignments.
        if (GetPersistance()) GetPersistance()->AvantModification();
        Couleur = couleur;
        Taille = taille;
        TDictionnaireParametres parametres;
        if (GetPersistance()) GetPersistance()->Modification(0, parametres);
    }
    // The operation is recorded before any value is read. A command that reaches this set
    // therefore always shows in Operations, whatever parameters it carries.
    void AppliquerModification(qint32 AOperation, TDictionnaireParametres& AParametres) override {
        // Operations keeps every operation code applied, in order. The datum test checks it stays
        // empty for an unknown set name. The replay test checks it holds only the committed 4.
        Operations << AOperation;
        AParametres.TryGetChaine(QStringLiteral("Couleur"), Couleur);
        AParametres.TryGetInteger(QStringLiteral("Taille"), Taille);
    }
};

// Its persistence writes the values after the name; one that refuses to
// write gets no backup.
class TNetParametresEssai : public TNetParametresBase {
    ORVO_CLASSE(TNetParametresEssai, TNetParametresBase)

public:
    using TNetParametresBase::TNetParametresBase;
    bool RefuserEcriture = false;

    // The cast holds only because BaseParametres always builds this object with a TParametresEssai
    // as its values.
    TParametresEssai& Valeurs() const { return static_cast<TParametresEssai&>(*ParametresBase()); }
    void Ecrire(IFormatter* formatter) override {
        if (RefuserEcriture) throw EExceptionEcritureFichier(CreerRef<TErreur>(QStringLiteral("plein")));
        TNetParametresBase::Ecrire(formatter);
        formatter->WriteString(Valeurs().Couleur);
        formatter->WriteInteger(Valeurs().Taille);
    }
    void Lire(IFormatter* formatter) override {
        TNetParametresBase::Lire(formatter);
        formatter->ReadString(Valeurs().Couleur);
        formatter->ReadInteger(Valeurs().Taille);
    }
};

// A base holding "PARAMBASE" with the set "Generaux".
struct BaseParametres {
    // Memoire and Valeurs are declared before Donnee and Net, so both are ready when the body uses
    // them. copie is handed to BaseMemoire and decides whether sets get a persistence.
    explicit BaseParametres(bool copie = false) : Memoire(copie) {
        // The datum is added with an empty file name and version {1}. The base owns it, and Donnee
        // only points at it.
        Donnee = static_cast<TNetDonneeParametresBase*>(Memoire.Net->AjouterFichier(
            QString(), Possede<TCustomNetDonnee>(Creer<TNetDonneeParametresBase>(Memoire.Net.get(),
                                                                                 TypeVersion::Creer({1}, {})))));
        // The datum's list takes ownership of the set. Net keeps a raw pointer that stays valid
        // only as long as that list, and so Memoire, lives.
        Net = static_cast<TNetParametresEssai*>(&Donnee->Parametres().AjouterNetParametresBase(
            Possede<TNetParametresBase>(Creer<TNetParametresEssai>(QStringLiteral("Generaux"), *Memoire.Net,
                                                                    Valeurs))));
    }
    BaseMemoire Memoire;
    const Ref<TParametresEssai> Valeurs = CreerRef<TParametresEssai>();
    TNetDonneeParametresBase* Donnee;  // the base's
    TNetParametresEssai* Net;          // the datum's
};

// Expected bytes of a command body: set name, operation as int32, then count 2. Each parameter
// follows in name order: its name, its class name, then its value. ContenuMP("Generaux", 5) thus
// gives Couleur "vert" before Taille 7.
QByteArray ContenuMP(const QByteArray& nom, qint32 operation) {
    return TexteBinaire(nom) + Entier32(operation) + Entier32(2) + TexteBinaire("Couleur") +
           TexteBinaire("TPARAMETRESTRING") + TexteBinaire("vert") + TexteBinaire("Taille") +
           TexteBinaire("TPARAMETREINTEGER") + Entier32(7);
}

// Taille is added before Couleur on purpose. The expected bytes list Couleur first, so the writer
// orders parameters by name, not by insertion.
Possede<TCommandeModificationParametreBase> NouvelleCommandeMP(INetDonneeCommandee* donnee, const QString& nom,
                                                       qint32 operation) {
    TDictionnaireParametres parametres;
    parametres.Ajouter(Parametre<TParametreInteger>(QStringLiteral("Taille"), 7));
    parametres.Ajouter(Parametre<TParametreString>(QStringLiteral("Couleur"), QStringLiteral("vert")));
    return Possede<TCommandeModificationParametreBase>(
        Creer<TCommandeModificationParametreBase>(donnee, nom, operation, parametres));
}

// Without the datum, a transaction carries no "INFOSTRANSPARAMBASE". With it, each level carries
// its own, distinct from its parent's.
TEST(ParametresBase, LInfoDeSauvegardeNEstAttacheeQueSiLaBaseTientSaDonnee) {
    BaseMemoire sans;
    const Ref<ITransactionBase> t0 = sans.Net->CommencerTransaction(false);
    EXPECT_EQ(t0->ChercherInfos(QStringLiteral("INFOSTRANSPARAMBASE")), nullptr);
    t0->Annuler();
    BaseParametres avec;
    const Ref<ITransactionBase> t1 = avec.Memoire.Net->CommencerTransaction(false);
    const Ref<ITransactionBase> t2 = t1->CommencerSousTransaction();
    EXPECT_NE(t2->ChercherInfos(QStringLiteral("INFOSTRANSPARAMBASE")), nullptr);
    EXPECT_NE(t1->ChercherInfos(QStringLiteral("INFOSTRANSPARAMBASE")), t2->ChercherInfos(QStringLiteral("INFOSTRANSPARAMBASE")));
    // The inner level is cancelled before the outer, so no transaction stays open for later tests.
    t2->Annuler();
    t1->Annuler();
}

// Each level keeps the state at its own first change; a rollback restores
// it, a commit keeps the change for the level above.
TEST(ParametresBase, ChaqueTransactionRestaureLEtatDeSonPremierChangement) {
    struct Cas {
        const char* Nom;
        std::function<void(BaseParametres&)> Scenario;
        const char* Couleur;
    };
    // Size is always 2 here; only the colour is checked, so the size plays no part in the outcome.
    const auto changer = [](BaseParametres& b, const char* couleur) { b.Valeurs->Changer(QString::fromUtf8(couleur), 2); };
    const auto commencer = [](BaseParametres& b) { return b.Memoire.Net->CommencerTransaction(false); };
    const Cas cas[] = {
        {"two changes, one rollback", [&](BaseParametres& b) {
             const auto t = commencer(b);
             changer(b, "rouge");
             changer(b, "vert");
             // Two changes, yet the rollback goes back to "bleu": only the state at the level's
             // first change is restored.
             t->Annuler();
         }, "bleu"},
        {"commit keeps", [&](BaseParametres& b) {
             const auto t = commencer(b);
             changer(b, "rouge");
             t->Valider();
         }, "rouge"},
        {"inner rollback restores the inner first change", [&](BaseParametres& b) {
             const auto t = commencer(b);
             changer(b, "rouge");
             const auto interne = t->CommencerSousTransaction();
             changer(b, "vert");
             changer(b, "noir");
             // The inner level's first change started from "rouge", so its rollback stops there
             // rather than at "bleu".
             interne->Annuler();
             EXPECT_EQ(b.Valeurs->Couleur, QStringLiteral("rouge"));
             t->Valider();
         }, "rouge"},
        {"inner commit, outer rollback", [&](BaseParametres& b) {
             const auto t = commencer(b);
             const auto interne = t->CommencerSousTransaction();
             changer(b, "vert");
             interne->Valider();
             // The inner commit hands its change to the outer level, so the outer rollback undoes
             // it too.
             t->Annuler();
         }, "bleu"},
        {"no transaction, no backup", [&](BaseParametres& b) { changer(b, "jaune"); }, "jaune"},
        {"a set that cannot write itself is changed without backup", [&](BaseParametres& b) {
             // Set before the transaction starts, so the first change already finds the write
             // refused.
             b.Net->RefuserEcriture = true;
             const auto t = commencer(b);
             changer(b, "rouge");
             EXPECT_FALSE(static_cast<TInfosRollbackParametresBase*>(
                              t->ChercherInfos(QStringLiteral("INFOSTRANSPARAMBASE")))->ABackup(QStringLiteral("Generaux")));
             t->Annuler();
         }, "rouge"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A fresh base per case keeps one scenario's values from leaking into the next.
        BaseParametres b;
        c.Scenario(b);
        EXPECT_EQ(b.Valeurs->Couleur, QString::fromUtf8(c.Couleur));
        // Every scenario must leave the base with no transaction open.
        EXPECT_FALSE(b.Memoire.Net->EnTransaction());
    }
}

TEST(ParametresBase, UnJeuNeLitQueSonPropreNom) {
    BaseParametres b;
    const struct {
        const char* Nom;
        bool Lu;
    } cas[] = {{"Generaux", true}, {"GENERAUX", true}, {"Autres", false}, {"", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Name, colour "rose" and size 4, in the order Lire reads them.
        auto formatter = NouveauFormatter(TexteBinaire(c.Nom) + TexteBinaire("rose") + Entier32(4));
        if (c.Lu) {
            b.Net->Lire(formatter.get());
            EXPECT_EQ(b.Valeurs->Couleur, QStringLiteral("rose"));
            continue;
        }
        try {
            b.Net->Lire(formatter.get());
            // Reached only if Lire returned normally for a wrong name.
            ADD_FAILURE() << "rien n'a été levé";
        } catch (EExceptionLectureFichier& e) {
            EXPECT_EQ(e.GetResultat()->GetMessage(), QStringLiteral("Nom de paramètres de base incorrect (décalage ?)"));
        }
    }
}

TEST(ParametresBase, LeJeuEstPersistantParSonEntreeSaufSiLaBaseEstUneCopie) {
    for (const bool copie : {false, true}) {
        SCOPED_TRACE(copie);
        const Ref<TParametresEssai> valeurs = CreerRef<TParametresEssai>();
        {
            BaseParametres b(copie);
            EXPECT_EQ(b.Valeurs->GetPersistance() != nullptr, !copie);
            // This set is never added to the datum. Constructing it against the base is enough to
            // give its values a persistence, unless the base is a copy.
            const Possede<TNetParametresBase> autre(
                Creer<TNetParametresBase>(QStringLiteral("Autre"), *b.Memoire.Net, valeurs));
            EXPECT_EQ(valeurs->GetPersistance() != nullptr, !copie);
            // A second set named "Generaux" is refused with EListError, even with null values.
            EXPECT_THROW(b.Donnee->Parametres().AjouterNetParametresBase(Possede<TNetParametresBase>(
                             Creer<TNetParametresBase>(QStringLiteral("Generaux"), *b.Memoire.Net, nullptr))),
                         EListError);
        }
        // Once the sets that used these values are gone, the values have no persistence left.
        EXPECT_EQ(valeurs->GetPersistance(), nullptr);
    }
}

TEST(ParametresBase, SansJournalLeChangementEstDitNonJournalise) {
    BaseParametres b;
    EXPECT_TRUE(b.Net->ModificationSansJournal());
    // Once commands go to the file, a change no longer counts as unjournalled.
    b.Memoire.Net->SetCommandesVersFichier(true);
    EXPECT_FALSE(b.Net->ModificationSansJournal());
}

class CommandeMP : public ::testing::Test {
protected:
    // Written or read in the base's context.
    template <class F>
    QByteArray Ecrire(TCommandeModification& commande, TCustomFormatSerialisation& format) {
        auto formatter = NouveauFormatter<F>();
        formatter->WriteInterface(&commande, format);
        return Contenu(*formatter);
    }
    template <class F>
    Possede<TCommandeModificationParametreBase> Lire(const QByteArray& octets, TCustomFormatSerialisation& format,
                                                     TModeErreur mode = TModeErreur::Exception) {
        auto formatter = NouveauFormatter<F>(octets, mode);
        // The read runs in the base's serialisation context, the one the base itself provides for
        // its commands.
        formatter->SetContexte(b.Memoire.Net->ContexteSerialisation().get());
        Possede<TCommandeModification> lu = LireCommandeModification(formatter.get(), format);
        // In Statut mode a failed read gives null instead of throwing; the caller then sees null.
        if (!lu) return nullptr;
        // The whole input must be consumed, so trailing bytes the reader ignored would fail the
        // test.
        EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
        auto* commande = dynamic_cast<TCommandeModificationParametreBase*>(lu.get());
        // If the read object is another command class, this throws while lu still owns it, so
        // nothing leaks.
        if (!commande) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
        // Ownership moves only after the cast succeeds, so the object is freed exactly once.
        lu.release();
        return Possede<TCommandeModificationParametreBase>(commande);
    }

    BaseParametres b;
};

// A change of two parameters, in the journal (short name) and on the wire
// (class name, the order's request): its parameters in name order, each
// its name then its class name and value.
TEST_F(CommandeMP, LesVecteursDeReferenceSontEcritsLusEtReecritsOctetPourOctet) {
    struct Cas {
        const char* Nom;
        bool Alias;
        TCustomFormatSerialisation* Format;
        QByteArray Attendu;
    };
    // The journal form starts with the alias "MP". The wire form starts with the full class name
    // and one byte 00. Both then name the datum "PARAMBASE".
    const Cas cas[] = {
        {"journal", true, &TFSFichierCommandes::Instance(),
         TexteBinaire("MP") + TexteBinaire("PARAMBASE") + ContenuMP("Generaux", 5)},
        {"wire", false, &TFSModeRequete::Instance(),
         TexteBinaire("TCOMMANDEMODIFICATIONPARAMETREBASE") + Hexa("00") + TexteBinaire("PARAMBASE") +
             ContenuMP("Generaux", 5)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const auto envoyee = NouvelleCommandeMP(b.Donnee, QStringLiteral("Generaux"), 5);
        const QByteArray ecrit = c.Alias ? Ecrire<TFormatterAliasCommandes>(*envoyee, *c.Format)
                                         : Ecrire<TBinaryFormatter>(*envoyee, *c.Format);
        // Compared as hex strings so that a mismatch prints readable bytes.
        EXPECT_EQ(ecrit.toHex().toStdString(), c.Attendu.toHex().toStdString());
        const auto lue = c.Alias ? Lire<TFormatterAliasCommandes>(c.Attendu, *c.Format) : Lire<TBinaryFormatter>(c.Attendu, *c.Format);
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(lue->NomParametres(), QStringLiteral("Generaux"));
        EXPECT_EQ(lue->Operation(), 5);
        EXPECT_EQ(lue->Parametres().GetChaine(QStringLiteral("Couleur")), QStringLiteral("vert"));
        EXPECT_EQ(lue->Parametres().GetInteger(QStringLiteral("Taille")), 7);
        const QByteArray reecrit = c.Alias ? Ecrire<TFormatterAliasCommandes>(*lue, *c.Format)
                                           : Ecrire<TBinaryFormatter>(*lue, *c.Format);
        // Rewriting what was read must give the same bytes back, so nothing is lost in the round
        // trip.
        EXPECT_EQ(reecrit.toHex(), c.Attendu.toHex());
    }
}

TEST_F(CommandeMP, LesFormesAnciennesDuJournalPortentLeMemeContenu) {
    const QByteArray octets =
        TexteBinaire("MP") + TexteBinaire("ancien") + Hexa("00") + TexteBinaire("PARAMBASE") + ContenuMP("Generaux", 1);
    // This layout has an extra text and a 00 byte after "MP". It is read with
    // TFSFichierCommandesPlusFormat rather than TFSFichierCommandes.
    const auto lue = Lire<TFormatterAliasCommandes>(octets, TFSFichierCommandesPlusFormat::Instance());
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->Parametres().GetInteger(QStringLiteral("Taille")), 7);
}

// Applied by the datum: a known set takes the operation and parameters,
// an unknown set changes nothing; neither gives a result.
TEST_F(CommandeMP, LaDonneeAppliqueLeChangementAuJeuQuElleNomme) {
    const auto inconnue = NouvelleCommandeMP(b.Donnee, QStringLiteral("Inconnu"), 3);
    // An unknown set name changes nothing, and the colour stays "bleu".
    EXPECT_EQ(inconnue->Executer(TComportementLocal::Instance(), 0), nullptr);
    EXPECT_TRUE(b.Valeurs->Operations.isEmpty());
    EXPECT_EQ(b.Valeurs->Couleur, QStringLiteral("bleu"));
    const auto connue = NouvelleCommandeMP(b.Donnee, QStringLiteral("Generaux"), 3);
    EXPECT_EQ(connue->Executer(TComportementLocal::Instance(), 0), nullptr);
    EXPECT_EQ(b.Valeurs->Operations, QList<qint32>({3}));
    EXPECT_EQ(b.Valeurs->Couleur, QStringLiteral("vert"));
    EXPECT_EQ(b.Valeurs->Taille, 7);
    essai_commandes::TCommandeEssaiValeur autre(b.Donnee, 1);
    // A command of another class sent to this datum raises EInvalidCast.
    EXPECT_THROW(b.Donnee->AppliquerCommande(autre), EInvalidCast);
}

// Journalled on commit, replayed when another base reads the file.
TEST_F(CommandeMP, UnJournalRejoueDansUneAutreBaseDonneLesMemesContenus) {
    b.Memoire.Net->SetCommandesVersFichier(true);
    // The file is written after commands are turned to it and before the transactions, so their
    // commands follow in the journal.
    b.Memoire.Fichier().Ecrire();
    for (const bool valider : {false, true}) {
        const Ref<ITransactionBase> t = b.Memoire.Net->CommencerTransaction(false);
        TypeCommandesModification commandes;
        // The cancelled command carries 9 and the committed one 4. The replay must show only 4.
        commandes.emplace_back(NouvelleCommandeMP(b.Donnee, QStringLiteral("Generaux"), valider ? 4 : 9).release());
        // release() hands the raw command to the list, and the transaction takes the list.
        Caster<ITransactionNetBase>(t.get())->AjouterCommandes(std::move(commandes));
        if (valider)
            t->Valider();
        else
            t->Annuler();
    }
    Possede<TBinaryFormatter> flux = NouveauFormatter();
    b.Memoire.Net->EcrireFichiers(*flux);
    BaseParametres lue;
    // A second base reads the written stream, replaying the journal into its own set.
    Possede<TBinaryFormatter> lecture = NouveauFormatter(Contenu(*flux));
    Ref<IResultat> resultat;
    lue.Memoire.Net->ChargerDepuisFluxAgglomere(*lecture, resultat);
    // A null result means loading raised no error.
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(lue.Valeurs->Operations, QList<qint32>({4}));
    EXPECT_EQ(lue.Valeurs->Couleur, QStringLiteral("vert"));
    EXPECT_EQ(lue.Valeurs->Taille, 7);
}

// Every cut, a parameter that is no parameter, counts no stream can hold,
// and each byte flipped in turn: a clean error, in both error modes.
TEST_F(CommandeMP, LesCommandesCoupeesEtAltereesEchouentProprement) {
    const QByteArray juste = TexteBinaire("MP") + TexteBinaire("PARAMBASE") + ContenuMP("Generaux", 5);
    QList<QByteArray> mauvais;
    // Every strict prefix, from empty up to one byte short.
    for (qsizetype n = 0; n < juste.size(); ++n) mauvais << juste.left(n);
    // Header up to operation 0. Each line below appends only a count and what follows it.
    const QByteArray entete = TexteBinaire("MP") + TexteBinaire("PARAMBASE") + TexteBinaire("Generaux") + Entier32(0);
    // A negative count, a count of 0x7fffffff with no data behind it, and one entry whose class is
    // TRESULTATBASE rather than a parameter class.
    mauvais << entete + Entier32(-1) << entete + Entier32(0x7fffffff)
            << entete + Entier32(1) + TexteBinaire("R") + TexteBinaire("TRESULTATBASE") + Entier32(0);
    for (const TModeErreur mode : kModesErreur)
        for (const QByteArray& octets : mauvais) {
            SCOPED_TRACE(octets.toHex().toStdString());
            try {
                // Returning null without throwing is allowed only in Statut mode. Any Exception
                // thrown is accepted.
                EXPECT_EQ(Lire<TFormatterAliasCommandes>(octets, TFSFichierCommandes::Instance(), mode), nullptr);
                EXPECT_EQ(mode, TModeErreur::Statut);
            } catch (const Exception&) {
            }
        }
    for (qsizetype n = 0; n < juste.size(); ++n) {
        QByteArray octets = juste;
        // Each byte is XORed with 0xA5, one at a time. Such input may still parse, and it is then
        // executed; only an Exception may escape.
        octets[n] = char(octets[n] ^ 0xA5);
        try {
            if (const auto lue = Lire<TFormatterAliasCommandes>(octets, TFSFichierCommandes::Instance()))
                (void)lue->Executer(TComportementLocal::Instance(), 0);
        } catch (const Exception&) {
        }
    }
}

}  // namespace
