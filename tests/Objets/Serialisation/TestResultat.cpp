/*
 * Checks how result trees (neutral results, errors, cancellations) and the exceptions that carry
 * them are written and read by the binary formatter, built, chained and raised. The stream cases
 * are built by hand with TexteBinaire and Entier32. Each case is a class name followed by the
 * fields that class reads: results and errors give a child count and, for errors, a message after
 * the children; exceptions give a message and, for the EResultat kinds, a carried result. Decrire
 * flattens a tree into text so that one string comparison checks its classes, messages and order.
 * Relire writes a tree and reads it back from the same stream.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <functional>

namespace {


// Takes the class name through the object's TObject side, so interfaces and exceptions are
// compared by the same name the stream uses.
QString NomClasse(IInterface* objet) { return dynamic_cast<TObject*>(objet)->ClassName(); }

// "Classe(message)[enfants]", depth first: a tree's classes, messages and order.
QString Decrire(const Ref<IResultat>& resultat) {
    QStringList enfants;
    for (const Ref<IResultat>& enfant : resultat->GetResultats()) enfants.append(Decrire(enfant));
    // Example: a TErreur "r" with one childless TResultat gives "TErreur(r)[TResultat()[]]".
    return QStringLiteral("%1(%2)[%3]").arg(NomClasse(resultat.get()), resultat->GetMessage(), enfants.join(u','));
}

// Writes the tree, rewinds to the start and reads it back through IResultat. The position check
// requires the reader to use exactly the bytes the writer produced.
Ref<IResultat> Relire(const Ref<IResultat>& resultat) {
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(resultat.get(), TFSComplet::Instance());
    formatter->GetStream()->SetPosition(0);
    Ref<IResultat> relu = Supports<IResultat>(formatter->ReadInterface(TFSComplet::Instance()));
    // Reaching Size() means no byte was left over or read short; a mismatch means the two sides
    // disagree on the layout.
    EXPECT_EQ(formatter->GetStream()->Position(), formatter->GetStream()->Size());
    return relu;
}

// Written by hand from the format: a process that has written nothing reads
// every class of results and their exceptions.
TEST(Resultat, EveryClassIsReadableBeforeAnyWrite) {
    // A neutral result with a zero child count; it is reused below as the result carried by both
    // EResultat cases.
    const QByteArray resultat = TexteBinaire("TRESULTAT") + Entier32(0);
    struct Cas {
        QByteArray octets;
        const char* classe;
    } const cas[] = {
        {resultat, "TResultat"},
        {TexteBinaire("TERREUR_") + Entier32(0), "TErreur_"},
        {TexteBinaire("TERREUR") + Entier32(0) + TexteBinaire("m"), "TErreur"},
        {TexteBinaire("TERREURANNULATION") + Entier32(0) + TexteBinaire("m"), "TErreurAnnulation"},
        {TexteBinaire("EEXCEPTIONSERIALISABLE") + TexteBinaire("m"), "EExceptionSerialisable"},
        {TexteBinaire("ERESULTAT") + TexteBinaire("m") + resultat, "EResultat"},
        {TexteBinaire("ERESULTATANNULATION") + TexteBinaire("m") + resultat, "EResultatAnnulation"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        auto formatter = NouveauFormatter(c.octets);
        // Exceptions are read as owned objects. Results free themselves when their last reference
        // goes, so they are read as interfaces; the ReadObject test further down shows they are
        // refused as objects.
        if (c.classe[0] == 'E') {
            Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
            ASSERT_TRUE(lu);
            EXPECT_EQ(lu->ClassName(), QLatin1String(c.classe));
        } else {
            Ref<IInterface> lu = formatter->ReadInterface(TFSComplet::Instance());
            ASSERT_TRUE(lu);
            EXPECT_EQ(NomClasse(lu.get()), QLatin1String(c.classe));
        }
        // Each case must consume all of its bytes and no more, so the field list per class is
        // checked as well as the class.
        EXPECT_EQ(formatter->GetStream()->Position(), c.octets.size());
    }
}

TEST(Resultat, AnErrorIsItsClassNameItsChildrenThenItsMessage) {
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(CreerRef<TErreur>(u"x").get(), TFSComplet::Instance());
    // The expected bytes are compared whole, then read back, so the writer and the reader are held
    // to the same layout.
    const QByteArray attendu = QByteArray::fromHex("07000000") + "TERREUR" + QByteArray::fromHex("00000000") +
                               QByteArray::fromHex("0100000078");
    EXPECT_EQ(Contenu(*formatter), attendu);

    auto lecteur = NouveauFormatter(attendu);
    Ref<IResultat> lu = Supports<IResultat>(lecteur->ReadInterface(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(Decrire(lu), QStringLiteral("TErreur(x)[]"));
}

TEST(Resultat, ATreeReadBackKeepsClassesMessagesAndOrder) {
    Ref<TErreur> racine = CreerRef<TErreur>(u"racine");
    Ref<TResultat> neutre = CreerRef<TResultat>();
    // The cancellation sits under a neutral result, which checks that a message-less level in the
    // middle does not break the order of its siblings.
    neutre->AjouterResultat(CreerRef<TErreurAnnulation>(u"annulé"));
    racine->AjouterResultat(neutre);
    racine->AjouterResultat(CreerRef<TErreur_>());
    racine->AjouterResultat(CreerRef<TErreur>(u"b"));
    const QString attendu =
        QStringLiteral("TErreur(racine)[TResultat()[TErreurAnnulation(annulé)[]],TErreur_()[],TErreur(b)[]]");
    ASSERT_EQ(Decrire(racine), attendu);

    Ref<IResultat> relu = Relire(racine);
    ASSERT_TRUE(relu);
    EXPECT_EQ(Decrire(relu), attendu);
    // The flag survives the round trip because the class does: the cancellation is read back as
    // TErreurAnnulation, not as a plain TErreur.
    EXPECT_TRUE(relu->GetResultats()[0]->GetResultats()[0]->EstAnnulation());
}

TEST(Resultat, ResultsFreeThemselvesAtZeroWhateverTheyAreAsked) {
    Ref<IInstanciateurObjetSerialisable> instanciateur =
        Supports<IInstanciateurObjetSerialisable>(TErreur::DeclarerMetaInfoClasse());
    // Creates an error through the class's registered instantiator, passing false, which is the
    // path a reader takes.
    Ref<TObjetSerialisable> cree(instanciateur->CreerObjetSerialisable(false));
    // Free-at-zero holds whatever the constructor argument was, for both ways of creating a
    // result.
    EXPECT_TRUE(cree->LibererAZero());
    EXPECT_TRUE(CreerRef<TResultat>(false)->LibererAZero());
    // ReadObject would drop the last reference before returning: it refuses them.
    auto formatter = NouveauFormatter(TexteBinaire("TERREUR") + Entier32(0) + TexteBinaire("x"));
    EXPECT_THROW(static_cast<void>(formatter->ReadObject(TFSComplet::Instance())), Exception);
}

// Nulls passed to either add call are ignored, so the count stays 2. AjouterAuResultat(racine)
// puts b under racine, the reverse direction of AjouterResultat.
TEST(Resultat, AllResultsAreTheDescendantsDepthFirst) {
    Ref<TResultat> racine = CreerRef<TResultat>();
    Ref<IResultat> a = CreerRef<TErreur>(u"A"), a1 = CreerRef<TErreur>(u"A1"), b = CreerRef<TResultat>();
    a->AjouterResultat(a1);
    racine->AjouterResultat(a);
    b->AjouterAuResultat(racine);
    racine->AjouterResultat(nullptr);
    b->AjouterAuResultat(nullptr);
    EXPECT_EQ(racine->GetNombreResultats(), 2);
    EXPECT_EQ(racine->GetResultats(), (TableauResultats{a, b}));
    // Depth first: a, then its child a1, then b; b has no children, so its own list is empty.
    EXPECT_EQ(racine->GetTousLesResultats(), (TableauResultats{a, a1, b}));
    EXPECT_TRUE(b->GetTousLesResultats().isEmpty());
}

// Each case gives the exception class that Declencher should raise, the message it should carry
// and whether the result counts as an error. A neutral result raises EResultat with an empty
// message.
TEST(Resultat, DeclencherRaisesTheExceptionThatCarriesTheResult) {
    struct Cas {
        Ref<IResultat> resultat;
        TClass exception;
        const char* message;
        bool erreur;
    } const cas[] = {
        {CreerRef<TResultat>(), EResultat::ClasseStatique(), "", false},
        {CreerRef<TErreur>(u"e"), EResultat::ClasseStatique(), "e", true},
        {CreerRef<TErreurAnnulation>(u"stop"), EResultatAnnulation::ClasseStatique(), "stop", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.resultat->EstErreur(), c.erreur);
        try {
            c.resultat->Declencher();
        } catch (EResultat& levee) {
            EXPECT_EQ(levee.ClassType(), c.exception);
            EXPECT_EQ(levee.Message(), QString::fromUtf8(c.message));
            // The raised exception carries the very result it was raised from, not a copy, so the
            // Ref comparison matches.
            EXPECT_EQ(levee.GetResultat(), c.resultat);
            // The exception is also reached through IExceptionAvecResultat and gives the same
            // result on that path.
            Ref<IExceptionAvecResultat> avecResultat = Supports<IExceptionAvecResultat>(static_cast<IInterface*>(&levee));
            ASSERT_TRUE(avecResultat);
            EXPECT_EQ(avecResultat->GetResultat(), c.resultat);
        }
    }
    EXPECT_TRUE(cas[2].resultat->EstAnnulation());
}

// The cancellation exception is written with its carried tree. Relancer must raise the exception's
// own class again, here EResultatAnnulation, with its message and the whole tree.
TEST(Resultat, AnExceptionOfAResultTravelsWithItsResult) {
    Ref<TErreurAnnulation> resultat = CreerRef<TErreurAnnulation>(u"arrêt");
    resultat->AjouterResultat(CreerRef<TErreur>(u"cause"));
    const EResultatAnnulation exception{Ref<IResultat>(resultat)};
    auto formatter = NouveauFormatter();
    formatter->WriteObject(const_cast<EResultatAnnulation*>(&exception), TFSComplet::Instance());
    formatter->GetStream()->SetPosition(0);

    Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
    auto* relue = dynamic_cast<EResultat*>(lu.get());
    ASSERT_NE(relue, nullptr);
    try {
        relue->Relancer();
    } catch (const EResultatAnnulation& levee) {
        EXPECT_EQ(levee.Message(), QStringLiteral("arrêt"));
        ASSERT_TRUE(const_cast<EResultatAnnulation&>(levee).GetResultat());
        EXPECT_EQ(Decrire(const_cast<EResultatAnnulation&>(levee).GetResultat()),
                  QStringLiteral("TErreurAnnulation(arrêt)[TErreur(cause)[]]"));
    }
}

TEST(Resultat, ObjectsThatAreNotResultsAreDroppedOnReading) {
    // A serialisable exception where a result is expected; it is read in full so that the stream
    // stays in step, then dropped.
    const QByteArray exception = TexteBinaire("EEXCEPTIONSERIALISABLE") + TexteBinaire("intrus");
    // Under a result: the child is skipped, the others are kept.
    {
        // The count announces two children. Only the TErreur survives, so the count read is not
        // the count kept.
        auto formatter = NouveauFormatter(TexteBinaire("TRESULTAT") + Entier32(2) + exception + TexteBinaire("TERREUR") + Entier32(0) +
                                          TexteBinaire("b"));
        Ref<IResultat> lu = Supports<IResultat>(formatter->ReadInterface(TFSComplet::Instance()));
        ASSERT_TRUE(lu);
        EXPECT_EQ(Decrire(lu), QStringLiteral("TResultat()[TErreur(b)[]]"));
    }
    // In an EResultat: no carried result, the message read stays.
    for (const QByteArray& porte : {exception, TexteBinaire("NIL")}) {
        auto formatter = NouveauFormatter(TexteBinaire("ERESULTAT") + TexteBinaire("message") + porte);
        Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
        auto* relue = dynamic_cast<EResultat*>(lu.get());
        ASSERT_NE(relue, nullptr);
        EXPECT_FALSE(relue->GetResultat());
        EXPECT_EQ(relue->Message(), QStringLiteral("message"));
    }
}

TEST(Resultat, BadStreamsRaiseAReadError) {
    // A root error with one child error "e" (no children) and the message "r". Every strict
    // prefix, from empty up to one byte short, must raise.
    const QByteArray complet = TexteBinaire("TERREUR") + Entier32(1) + TexteBinaire("TERREUR") + Entier32(0) + TexteBinaire("e") + TexteBinaire("r");
    for (qsizetype taille = 0; taille < complet.size(); ++taille) {
        SCOPED_TRACE(taille);
        auto formatter = NouveauFormatter(complet.left(taille));
        EXPECT_THROW(formatter->ReadInterface(TFSComplet::Instance()), Exception);
    }
    // A huge count ends at the end of the stream.
    auto formatter = NouveauFormatter(TexteBinaire("TRESULTAT") + Entier32(0x7FFFFFFF) + TexteBinaire("TRESULTAT") + Entier32(0));
    EXPECT_THROW(formatter->ReadInterface(TFSComplet::Instance()), Exception);
}

TEST(Resultat, NestingBeyondAnyRealTreeIsAReadError) {
    // imbrique(n) builds n nested neutral results, each announcing one child, with the innermost
    // announcing none. For example, imbrique(3) gives a root with 2 descendants.
    const auto imbrique = [](int profondeur) {
        QByteArray octets;
        for (int i = 1; i < profondeur; ++i) octets += TexteBinaire("TRESULTAT") + Entier32(1);
        return octets + TexteBinaire("TRESULTAT") + Entier32(0);
    };
    auto profond = NouveauFormatter(imbrique(256));
    Ref<IResultat> lu = Supports<IResultat>(profond->ReadInterface(TFSComplet::Instance()));
    ASSERT_TRUE(lu);
    // A depth of 256 reads: the root plus 255 descendants.
    EXPECT_EQ(lu->GetTousLesResultats().size(), 255);

    // At 100000 levels the read must end with EReadError rather than run deeper.
    auto tropProfond = NouveauFormatter(imbrique(100000));
    EXPECT_THROW(tropProfond->ReadInterface(TFSComplet::Instance()), EReadError);
    // The same through exceptions that carry exceptions.
    QByteArray exceptions;
    // Each EResultat carries the next one as its result, and the final NIL ends the chain; the
    // depth limit must also apply on this path.
    for (int i = 0; i < 100000; ++i) exceptions += TexteBinaire("ERESULTAT") + TexteBinaire("m");
    auto chaine = NouveauFormatter(exceptions + TexteBinaire("NIL"));
    EXPECT_THROW(static_cast<void>(chaine->ReadObject(TFSComplet::Instance())), EReadError);
}

// AjouterResultatParent puts the carried result under the new parent. The exception then carries
// the parent and takes its message, and a null parent changes nothing.
TEST(Resultat, AnExceptionTakesItsParentResult) {
    Ref<IResultat> cause = CreerRef<TErreur>(u"cause");
    EResultat exception(cause);
    Ref<IResultat> parent = CreerRef<TErreur>(u"parent");
    exception.AjouterResultatParent(parent);
    EXPECT_EQ(exception.GetResultat(), parent);
    EXPECT_EQ(exception.Message(), QStringLiteral("parent"));
    EXPECT_EQ(parent->GetResultats(), TableauResultats{cause});
    exception.AjouterResultatParent(nullptr);
    EXPECT_EQ(exception.GetResultat(), parent);
}

// The first call finds the root null, so it makes a TErreur with the given message and adds itself
// under it. The second call finds the root set: it adds itself, and its message "autre" is not
// used.
TEST(Resultat, AnErrorAddsItselfUnderARootMadeOnDemand) {
    Ref<IErreur> racine;
    Ref<TErreur> premiere = CreerRef<TErreur>(u"1"), seconde = CreerRef<TErreur>(u"2");
    premiere->AjouterAErreur(racine, QStringLiteral("racine"));
    seconde->AjouterAErreur(racine, QStringLiteral("autre"));
    ASSERT_TRUE(racine);
    EXPECT_EQ(Decrire(racine), QStringLiteral("TErreur(racine)[TErreur(1)[],TErreur(2)[]]"));
}

// Each chaining function is run through the same sequence. A null source does not create the root;
// the first real source creates it with the message; later sources, including a neutral result,
// join the same root in order; and a null source again adds nothing.
TEST(Resultat, ChainingMakesTheRootOnceAndAddsEverySource) {
    using Chainer = std::function<void(const Ref<IResultat>&, Ref<IErreur>&)>;
    struct Cas {
        const char* nom;
        Chainer chainer;
    } const cas[] = {
        {"ChainerErreur", [](auto& s, auto& r) { ChainerErreur(s, r, QStringLiteral("Échec 2 de x")); }},
        {"ChainerErreurTexte", [](auto& s, auto& r) { ChainerErreurTexte(s, r, QStringLiteral("Échec 2 de x")); }},
        {"ChainerErreurFormat",
         [](auto& s, auto& r) { ChainerErreurFormat(s, r, QStringLiteral("Échec %d de %s"), {2, u"x"}); }},
        {"ChainerResultatFormat",
         [](auto& s, auto& r) { ChainerResultatFormat(s, r, QStringLiteral("Échec %d de %s"), {2, u"x"}); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ref<IErreur> racine;
        c.chainer(nullptr, racine);
        EXPECT_FALSE(racine);
        Ref<IResultat> a = CreerRef<TErreur>(u"a"), b = CreerRef<TResultat>();
        c.chainer(a, racine);
        const Ref<IErreur> premiere = racine;
        c.chainer(b, racine);
        c.chainer(nullptr, racine);
        ASSERT_TRUE(racine);
        EXPECT_EQ(racine, premiere);
        EXPECT_EQ(racine->GetMessage(), QStringLiteral("Échec 2 de x"));
        EXPECT_EQ(racine->GetResultats(), (TableauResultats{a, b}));
    }
}

// A source that does not support IResultat makes both chaining functions raise EInvalidCast before
// any root is made, so racine stays null.
TEST(Resultat, ChainingSomethingThatIsNotAResultFailsTheCast) {
    Ref<IErreur> racine;
    EExceptionSerialisable pasUnResultat(QStringLiteral("m"));
    Ref<IInterface> source(static_cast<IInterface*>(&pasUnResultat));
    EXPECT_THROW(ChainerErreur(source, racine, QStringLiteral("t")), EInvalidCast);
    EXPECT_THROW(ChainerErreurFormat(source, racine, QStringLiteral("t"), {}), EInvalidCast);
    EXPECT_FALSE(racine);
}

}  // namespace
