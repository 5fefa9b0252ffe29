/*
 * Checks how executing an order depends on the behaviour passed to Executer and on the party the
 * order was created with, using the shared test orders. Each table case builds a fresh order and
 * runs it with its behaviour and zero. It then compares the returned message, the hook journal,
 * the stored treatment result and the synchronous flag after the call. Further tests cover a
 * command treated in place, an order whose treatment raises, composites that gather errors, and
 * Finaliser on an ordinary order.
 */
#include "Donnees/Interlocuteurs/Interlocuteur.h"

#include "Donnees/Ordres/OrdresEssai.h"

#include <gtest/gtest.h>

#include <functional>

using namespace essai_ordres;

namespace {

class Execution : public ::testing::Test {
protected:
    // Declares the test classes once for the suite, before any order is built.
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }
};

// A nil result becomes the text "(nil)", so every case can compare a message, including those that
// return nothing.
QString Message(const Ref<IResultat>& resultat) {
    return resultat ? resultat->GetMessage() : QStringLiteral("(nil)");
}

// A party without network sending, whose default behaviour is given.
Ref<IInterlocuteur> Interlocuteur(TComportementCS* comportement) {
    // The party gets the number 2 and the default behaviour given. Passing nullptr gives a party
    // with no default behaviour, and the table shows that such a party alone leads to no
    // treatment.
    return CreerRef<TInterlocuteur>(2, comportement);
}

// One row of the behaviour table. Ordre is a factory, so each case gets its own order and journal.
// Comportement is passed to Executer as is, nullptr meaning none.
struct TCasExecution {
    const char* Nom;
    std::function<Possede<TOrdreEssai>()> Ordre;
    TComportementCS* Comportement;
    QString Resultat;  // its message, "(nil)" for none
    QStringList Journal;
};

TEST_F(Execution, LeComportementDecideDeCeQuiArrive) {
    // The journal of an order treated in place: both hooks around the treatment, which sees itself
    // as synchronous during the call.
    const QStringList traite = {"AvantTraiter", "Traiter synchrone", "ApresTraiter"};
    const TCasExecution cas[] = {
        {"no behaviour and no party: nothing", [] { return OrdreEssai(3); }, nullptr, "(nil)", {}},
        {"no behaviour: the party's", [] { return OrdreEssai(3, Interlocuteur(TComportementLocal::Instance())); },
         nullptr, "Valeur 3", traite},
        {"a party without a default behaviour: nothing", [] { return OrdreEssai(3, Interlocuteur(nullptr)); },
         nullptr, "(nil)", {}},
        {"local: treated in place", [] { return OrdreEssai(3); }, TComportementLocal::Instance(), "Valeur 3", traite},
        {"synchronous without a party: nothing can be sent", [] { return OrdreEssai(3); },
         TComportementSynchrone::Instance(), kConnexionClose, {}},
        {"asynchronous without a party: nothing can be sent", [] { return OrdreEssai(3); },
         TComportementAsynchrone::Instance(), kConnexionClose, {}},
        {"a party that cannot send", [] { return OrdreEssai(3, Interlocuteur(nullptr)); },
         TComportementAsynchrone::Instance(),
         "Le comportement client serveur TComportementAsynchrone n'est pas implémenté par la classe", {}},
        {"an order that sends itself",
         [] { return Possede<TOrdreEssai>(Nouvel<TOrdreAutonome>(Interlocuteur(nullptr)).release()); },
         TComportementSynchrone::Instance(),
         "Le comportement client serveur TComportementSynchrone implémenté par l'ordre est obsolète : "
         "l'interlocuteur doit l'implémenter",
         {}},
    };
    for (const TCasExecution& c : cas) {
        SCOPED_TRACE(c.Nom);
        Possede<TOrdreEssai> ordre = c.Ordre();
        // The second argument of Executer is zero in every case.
        const Ref<IResultat> resultat = ordre->Executer(c.Comportement, 0);
        EXPECT_EQ(Message(resultat), c.Resultat);
        EXPECT_EQ(ordre->Journal, c.Journal);
        // Only a treated order stores a treatment result. Cases with an empty journal expect nil
        // stored, even when a message comes back, as with the closed-connection answer.
        EXPECT_EQ(Message(ordre->GetResultatTraiter()), c.Journal.isEmpty() ? "(nil)" : c.Resultat);
        // The flag is false after every call, including the local case where Traiter saw it true.
        EXPECT_FALSE(ordre->GetSynchrone());
    }
}

TEST_F(Execution, SynchroneNeVautQuePourLAppelMemeQuandIlLeve) {
    // A command treated in place expects no reply; an order does.
    Possede<TCommandeVide> commande = Nouvel<TCommandeVide>();
    commande->Executer(TComportementLocal::Instance(), 0);
    EXPECT_FALSE(commande->GetSynchrone());

    // -1 makes Traiter raise EExceptionLectureFichier "Valeur -1", so ApresTraiter never joins the
    // journal, yet the flag is still reset.
    Possede<TOrdreEssai> ordre = OrdreEssai(-1);
    EXPECT_THROW(ordre->Executer(TComportementLocal::Instance(), 0), EExceptionLectureFichier);
    EXPECT_EQ(ordre->Journal, (QStringList{"AvantTraiter", "Traiter synchrone"}));
    EXPECT_FALSE(ordre->GetSynchrone());
}

TEST_F(Execution, UnCompositeRassembleLesErreursDeSesCommandesDansLOrdre) {
    // The first argument sets whether a reply is expected, as GetReponseAttendue shows for the
    // second composite.
    Possede<TCommandeReseauComposee> vide(Creer<TCommandeReseauComposee>(false, nullptr));
    vide->Ajouter(Nouvel<TCommandeVide>());
    vide->Ajouter(CommandeMessage(QString()));
    // Both commands give nil, the message command because its message is empty, so the composite
    // gives nil too.
    EXPECT_FALSE(vide->Executer(TComportementLocal::Instance(), 0));

    Possede<TCommandeReseauComposee> composee(Creer<TCommandeReseauComposee>(true, nullptr));
    EXPECT_TRUE(composee->GetReponseAttendue());
    composee->Ajouter(CommandeMessage(QStringLiteral("un")));
    composee->Ajouter(Nouvel<TCommandeVide>());
    composee->Ajouter(CommandeMessage(QStringLiteral("deux")));
    const Ref<IResultat> resultat = composee->Executer(TComportementLocal::Instance(), 0);
    ASSERT_TRUE(resultat);
    EXPECT_TRUE(resultat->EstErreur());
    // The composite's result is an error with an empty message. Its children are the non-nil
    // results in the order the commands were added, so the nil command in the middle adds nothing.
    EXPECT_EQ(resultat->GetMessage(), "");
    QStringList messages;
    for (const Ref<IResultat>& enfant : resultat->GetResultats()) messages << enfant->GetMessage();
    EXPECT_EQ(messages, (QStringList{"un", "deux"}));
}

TEST_F(Execution, FinaliserVideLeResultatDUnOrdreOrdinaire) {
    Possede<TOrdreEssai> ordre = OrdreEssai(1);
    // Value 1 gives the error "Valeur 1"; Finaliser then clears the reference passed to it.
    Ref<IResultat> resultat = ordre->ExecuterLocalement();
    ordre->Finaliser(resultat);
    EXPECT_FALSE(resultat);
}

}  // namespace
