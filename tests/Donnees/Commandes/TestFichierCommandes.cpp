/*
 * Tests the byte layouts of modification commands in command files and in requests. They are
 * written through a formatter that names commands by their short names or through one that keeps
 * class names. The fixture registers four named data in a read context so that read commands find
 * their data. Ecrire writes an object, and RelireEtReecrire reads bytes back with that context and
 * writes the result again, so each golden vector must survive a full round trip. Further tests
 * cover older file forms, refusals on writing, broken input under every error mode, and executing
 * a command.
 */
#include "Donnees/Commandes/CommandeModification.h"

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/Commandes/FormatterAliasCommandes.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Objets/Parametres/ExceptionNet.h"

#include <gtest/gtest.h>

#include <functional>

using namespace essai_commandes;

namespace {

class FichierCommandes : public ::testing::Test {
protected:
    // Both the test commands and the test orders must be declared before any read, since the
    // vectors use their short names and class names, TCommandeVide among them.
    static void SetUpTestSuite() {
        DeclarerCommandesEssai();
        essai_ordres::DeclarerOrdresEssai();
    }

    // Each datum goes in the context under its own name, which is the key the reading side looks
    // up.
    void SetUp() override {
        for (TNetDonneeEssai* donnee : {Fiches.get(), Groupes.get(), Eleves.get(), Refus.get()})
            Contexte->Ajouter(*donnee);
    }

    // The object written on a formatter of class F in the format.
    template <class F>
    static QByteArray Ecrire(IInterface* objet, TCustomFormatSerialisation& format) {
        auto formatter = NouveauFormatter<F>();
        formatter->WriteInterface(objet, format);
        return Contenu(*formatter);
    }

    // Reads the bytes on a formatter of class F that carries the context,
    // then writes what it read again in `formatEcriture`; the read must have
    // taken every byte.
    template <class F>
    QByteArray RelireEtReecrire(const QByteArray& octets, TCustomFormatSerialisation& format,
                                TCustomFormatSerialisation& formatEcriture) {
        // The context set here is what turns a datum's name read from the bytes back into the
        // fixture's object.
        auto formatter = NouveauFormatter<F>(octets);
        formatter->SetContexte(Contexte.get());
        Ref<IInterface> lu = formatter->ReadInterface(format);
        // A read that leaves bytes behind fails here even if the rewrite matches.
        EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
        const QByteArray reecrit = Ecrire<F>(lu.get(), formatEcriture);
        AbandonnerObjetLu(std::move(lu));
        return reecrit;
    }

public:
    const Possede<TNetDonneeEssai> Fiches{Creer<TNetDonneeEssai>(QStringLiteral("Fiches"))};
    const Possede<TNetDonneeEssai> Groupes{Creer<TNetDonneeEssai>(QStringLiteral("Groupes"))};
    const Possede<TNetDonneeEssai> Eleves{Creer<TNetDonneeEssai>(QStringLiteral("Élèves"))};
    const Possede<TNetDonneeEssai> Refus{Creer<TNetDonneeEssai>(QStringLiteral("Refus"))};
    const Ref<TContexteEssai> Contexte = CreerRef<TContexteEssai>();
};

// An order in its complete form: its class name, then its result parameter
// holding no result.
QByteArray CommandeVideComplete() {
    // TCommandeVide has no command-file form, so it appears whole wherever such a form was asked
    // for.
    return TexteBinaire("TCOMMANDEVIDE") + Entete("ResultatTraiter") + TexteBinaire("NIL");
}

struct TCasFichier {
    const char* Nom;
    bool Alias;  // written by a formatter that names commands by their short names
    TCustomFormatSerialisation* Format;
    // Built from the fixture so that a command points at one of the data registered in the
    // context.
    std::function<Possede<TObject>(FichierCommandes&)> Objet;
    QByteArray Attendu;
};

// The layouts: a command in a command file is its short name, then its
// datum's name, then its own content; on the wire, the order's request
// comes between its name and its datum's name.
TEST_F(FichierCommandes, LesVecteursDeReferenceSontEcritsEtRelusOctetPourOctet) {
    TCustomFormatSerialisation* fichier = &TFSFichierCommandes::Instance();
    const TCasFichier cas[] = {
        {"a command with no content of its own: its short name, its datum's name", true, fichier,
         [](FichierCommandes& f) { return Possede<TObject>(Creer<TCommandeEssaiVide>(f.Fiches.get(), nullptr)); },
         TexteBinaire("XV") + TexteBinaire("Fiches")},
        {"a command's own content follows its datum's name", true, fichier,
         [](FichierCommandes& f) {
             // Written little-endian: 0x01020304 becomes the bytes 04 03 02 01, as -1 becomes ff
             // ff ff ff in the next case.
             return Possede<TObject>(Creer<TCommandeEssaiValeur>(f.Groupes.get(), 0x01020304));
         },
         TexteBinaire("XN") + TexteBinaire("Groupes") + Hexa("04030201")},
        {"the datum's name is UTF-8", true, fichier,
         [](FichierCommandes& f) { return Possede<TObject>(Creer<TCommandeEssaiValeur>(f.Eleves.get(), -1)); },
         TexteBinaire("XN") + TexteBinaire("\xc3\x89l\xc3\xa8ves") + Hexa("ffffffff")},
        {"a formatter that keeps class names names the class", false, fichier,
         [](FichierCommandes& f) { return Possede<TObject>(Creer<TCommandeEssaiValeur>(f.Fiches.get(), 7)); },
         TexteBinaire("TCOMMANDEESSAIVALEUR") + TexteBinaire("Fiches") + Entier32(7)},
        {"an object without the command-file form goes in its complete form", true, fichier,
         [](FichierCommandes&) { return Possede<TObject>(Creer<essai_ordres::TCommandeVide>(nullptr)); },
         CommandeVideComplete()},
        {"nil", true, fichier, [](FichierCommandes&) { return Possede<TObject>(); }, TexteBinaire("NIL")},
        {"on the wire: the order's request, then the datum's name, then the content", false,
         &TFSModeRequete::Instance(),
         [](FichierCommandes& f) { return Possede<TObject>(Creer<TCommandeEssaiValeur>(f.Fiches.get(), 2)); },
         TexteBinaire("TCOMMANDEESSAIVALEUR") + Hexa("00") + TexteBinaire("Fiches") + Entier32(2)},
    };
    // Each case is written and compared with its vector; then the vector itself is read and
    // rewritten and must come out unchanged.
    for (const TCasFichier& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Possede<TObject> objet = c.Objet(*this);
        // The nil case gives a null pointer here, which is written as NIL.
        auto* interface = dynamic_cast<IInterface*>(objet.get());
        const QByteArray ecrit =
            c.Alias ? Ecrire<TFormatterAliasCommandes>(interface, *c.Format) : Ecrire<TBinaryFormatter>(interface, *c.Format);
        EXPECT_EQ(ecrit.toHex().toStdString(), c.Attendu.toHex().toStdString());
        // The read uses the same formatter class and format as the write, so the alias formatter
        // must resolve the short names it writes.
        const QByteArray relu = c.Alias ? RelireEtReecrire<TFormatterAliasCommandes>(c.Attendu, *c.Format, *c.Format)
                                        : RelireEtReecrire<TBinaryFormatter>(c.Attendu, *c.Format, *c.Format);
        EXPECT_EQ(relu.toHex().toStdString(), c.Attendu.toHex().toStdString());
    }
}

TEST_F(FichierCommandes, UneCommandeRelueASaClasseSaDonneeEtSonContenu) {
    const Possede<TCommandeEssaiValeur> ecrite(Creer<TCommandeEssaiValeur>(Groupes.get(), 12));
    auto formatter =
        NouveauFormatter<TFormatterAliasCommandes>(Ecrire<TFormatterAliasCommandes>(ecrite.get(), TFSFichierCommandes::Instance()));
    formatter->SetContexte(Contexte.get());
    // LireCommandeModification reads through the formatter's context, so the datum comes back as
    // the fixture's Groupes object itself.
    const Possede<TCommandeModification> lu = LireCommandeModification(formatter.get());
    auto* commande = dynamic_cast<TCommandeEssaiValeur*>(lu.get());
    ASSERT_NE(commande, nullptr);
    EXPECT_EQ(commande->GetNetDonnee(), static_cast<INetDonneeCommandee*>(Groupes.get()));
    EXPECT_EQ(commande->Valeur, 12);
}

struct TCasAncienFormat {
    const char* Nom;
    TCustomFormatSerialisation* Format;
    QByteArray Octets;
    // What the command read writes in the current form.
    QByteArray Courant;
};

TEST_F(FichierCommandes, LesFormesAnciennesSontLuesEtLaissentCeQuEllesAvaientEnPlus) {
    // Reading an older form and writing in TFSFichierCommandes drops what the older form had in
    // addition. In the first case the text "ancien" and the Boolean 01 go, leaving the short name,
    // the datum's name and the value 9.
    const TCasAncienFormat cas[] = {
        {"with a format: a text and a Boolean before the command's part", &TFSFichierCommandesPlusFormat::Instance(),
         TexteBinaire("XN") + TexteBinaire("ancien") + Hexa("01") + TexteBinaire("Fiches") + Entier32(9),
         TexteBinaire("XN") + TexteBinaire("Fiches") + Entier32(9)},
        {"before serialised articles: a Boolean before the command's part",
         &TFSFichierCommandesAvantArticleNetXiSerialise::Instance(),
         TexteBinaire("XV") + Hexa("00") + TexteBinaire("Groupes"), TexteBinaire("XV") + TexteBinaire("Groupes")},
        {"an object without the older form reads as in the current form", &TFSFichierCommandesPlusFormat::Instance(),
         CommandeVideComplete(), CommandeVideComplete()},
    };
    for (const TCasAncienFormat& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(RelireEtReecrire<TFormatterAliasCommandes>(c.Octets, *c.Format, TFSFichierCommandes::Instance()).toHex(),
                  c.Courant.toHex());
    }
}

TEST_F(FichierCommandes, LesFormesAnciennesNeSontJamaisEcrites) {
    const Possede<TCommandeEssaiVide> commande(Creer<TCommandeEssaiVide>(Fiches.get(), nullptr));
    // Either older format must refuse to be written, with the same message.
    for (TCustomFormatSerialisation* format : std::initializer_list<TCustomFormatSerialisation*>{
             &TFSFichierCommandesPlusFormat::Instance(), &TFSFichierCommandesAvantArticleNetXiSerialise::Instance()}) {
        try {
            Ecrire<TFormatterAliasCommandes>(commande.get(), *format);
            ADD_FAILURE() << "rien n'a été levé";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("L'écriture dans un ancien format n'est pas supportée"));
        }
    }
}

TEST_F(FichierCommandes, UneCommandeSansDonneeNEstJamaisEcrite) {
    // A command with no datum is refused both in a file and on the wire, by an exception carrying
    // a result whose message names the class.
    const Possede<TCommandeEssaiVide> commande(Creer<TCommandeEssaiVide>(nullptr, nullptr));
    for (TCustomFormatSerialisation* format : std::initializer_list<TCustomFormatSerialisation*>{
             &TFSFichierCommandes::Instance(), &TFSModeRequete::Instance()}) {
        try {
            Ecrire<TFormatterAliasCommandes>(commande.get(), *format);
            ADD_FAILURE() << "rien n'a été levé";
        } catch (EExceptionEcritureCommande& e) {
            EXPECT_EQ(e.GetResultat()->GetMessage(),
                      QStringLiteral("La commande TCommandeEssaiVide ne désigne aucune netdonnee"));
        }
    }
}

// Every cut of every golden vector and the sizes and names a broken file may
// hold: a clean error, never an object, whatever the error mode.
TEST_F(FichierCommandes, LesCommandesCoupeesEtAltereesDonnentUneErreurPropre) {
    QList<QByteArray> mauvais;
    const QByteArray justes[] = {
        TexteBinaire("XV") + TexteBinaire("Fiches"),
        TexteBinaire("XN") + TexteBinaire("Groupes") + Entier32(3),
    };
    // Every strict prefix of each valid vector, from the empty array up to one byte short.
    for (const QByteArray& juste : justes)
        for (qsizetype n = 0; n < juste.size(); ++n) mauvais << juste.left(n);
    // Each altered input breaks one rule of the layout, as its note says.
    mauvais << TexteBinaire("XV") + Entier32(-1)                       // a negative length of name
            << TexteBinaire("XV") + Entier32(0x7fffffff) + "Fiches"     // a length beyond the stream
            << TexteBinaire("XV") + TexteBinaire("Inconnue")            // a datum the context does not know
            << TexteBinaire("XV") + TexteBinaire("fiches")              // names are case-sensitive
            << TexteBinaire("XZ") + TexteBinaire("Fiches")              // an unknown short name
            << Entier32(-5) + "XV"                                      // a negative length of class name
            << TexteBinaire("NIL")                                      // no command
            << CommandeVideComplete();                                  // an order that is not a command of a file
    // Under every error mode, each bad input must end without an object.
    for (const TModeErreur mode : kModesErreur)
        for (const QByteArray& octets : mauvais) {
            SCOPED_TRACE(octets.toHex().toStdString());
            auto formatter = NouveauFormatter<TFormatterAliasCommandes>(octets, mode);
            formatter->SetContexte(Contexte.get());
            try {
                // A read that returns instead of throwing must give no object and a status other
                // than Ok, and only the Statut mode may report that way.
                const Possede<TCommandeModification> lu = LireCommandeModification(formatter.get());
                EXPECT_EQ(lu, nullptr);
                EXPECT_NE(formatter->GetStatut(), TStatutLecture::Ok);
                EXPECT_EQ(mode, TModeErreur::Statut);
            } catch (const EInvalidCast&) {  // read whole, but not a command
            } catch (const Exception&) {
                // Any other exception must leave the formatter's status other than Ok; a cast
                // failure alone is accepted without that check, since the bytes were read whole.
                EXPECT_NE(formatter->GetStatut(), TStatutLecture::Ok);
            }
        }
}

TEST_F(FichierCommandes, SansContexteDeDonneesLaDonneeNEstPasTrouvee) {
    // This formatter is given no context.
    auto formatter = NouveauFormatter<TFormatterAliasCommandes>(TexteBinaire("XV") + TexteBinaire("Fiches"));
    try {
        formatter->ReadObject(TFSFichierCommandes::Instance());
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La netdonnee Fiches n'est pas connue du contexte de lecture"));
    }
}

// The context holds other objects too: one of the name that is not a datum
// is refused, never taken for one.
TEST_F(FichierCommandes, UnObjetDuNomQuiNEstPasUneDonneeEstRefuse) {
    TObject chose;
    // A plain object under a name in the context; reading a command that names it must fail the
    // cast rather than treat it as a datum.
    Contexte->SetObjet(QStringLiteral("Chose"), &chose);
    auto formatter = NouveauFormatter<TFormatterAliasCommandes>(TexteBinaire("XV") + TexteBinaire("Chose"));
    formatter->SetContexte(Contexte.get());
    EXPECT_THROW(LireCommandeModification(formatter.get()), EInvalidCast);
}

TEST_F(FichierCommandes, ExecuterUneCommandeLaFaitAppliquerParSaDonnee) {
    const Possede<TCommandeEssaiVide> commande(Creer<TCommandeEssaiVide>(Fiches.get(), nullptr));
    // A datum that accepts gives a null result and notes the command's class name.
    EXPECT_EQ(commande->Executer(TComportementLocal::Instance(), 0), nullptr);
    EXPECT_EQ(Fiches->Appliquees, QStringList{QStringLiteral("TCommandeEssaiVide")});

    commande->SetNetDonnee(Refus.get());
    const Ref<IResultat> refus = commande->Executer(TComportementLocal::Instance(), 0);
    ASSERT_TRUE(refus);
    EXPECT_EQ(refus->GetMessage(), QStringLiteral("refusée"));
    // The datum's error is returned and also kept as the command's result.
    EXPECT_EQ(commande->GetResultatTraiter(), refus);

    commande->SetNetDonnee(nullptr);
    // With no datum, executing gives an error result instead of throwing, with the same message as
    // the refused write.
    const Ref<IResultat> sans = commande->Executer(TComportementLocal::Instance(), 0);
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->GetMessage(), QStringLiteral("La commande TCommandeEssaiVide ne désigne aucune netdonnee"));
}

TEST_F(FichierCommandes, UneCommandeEstUneCommandeDeModificationSousChaqueForme) {
    const Possede<TCommandeEssaiVide> commande(Creer<TCommandeEssaiVide>(Fiches.get(), nullptr));
    // Taken through the IFSFichierCommandes base to get one IInterface pointer; the queries then
    // find every form from it.
    IInterface* interface = static_cast<IFSFichierCommandes*>(commande.get());
    EXPECT_TRUE(Supports<ICommandeModification>(interface));
    EXPECT_TRUE(Supports<IFSFichierCommandesPlusFormat>(interface));
    EXPECT_TRUE(Supports<IFSFichierCommandesAvantArticleNetXiSerialise>(interface));
    // These commands expect no answer.
    EXPECT_FALSE(commande->GetReponseAttendue());
    EXPECT_TRUE(commande->InheritsFrom(TNotificationReseau::ClasseStatique()));
}

}  // namespace
