/*
 * Pins the exact bytes that orders, requests, composites and exception orders take in the request
 * and reply formats, then reads such bytes back. A table of reference vectors compares hex dumps
 * of written objects. The reading tests rebuild objects, check that every byte was consumed, and
 * check flags, arguments, commands and carried exceptions. Further tests check that malformed
 * parts raise EInvalidCast or EReadError with the matching reading status. A seeded pass over
 * truncated and altered streams only ever raises the system's exceptions. Requests sent through a
 * party go to a fake communicator that records each send.
 */
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"

#include "Donnees/Interlocuteurs/FauxCommuniquant.h"
#include "Donnees/Ordres/OrdresEssai.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace essai_ordres;

namespace {

class FormesOrdres : public ::testing::Test {
protected:
    // Declares the test classes once for the suite, so they can be written and read by class name.
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }
};

// The request of a command sent through a party with the behaviour.
QByteArray RequeteEnvoyee(TComportementCS* comportement) {
    const Ref<TFauxCommuniquant> communiquant = CreerRef<TFauxCommuniquant>();
    // The client party sends through the fake communicator, which keeps each request instead of
    // putting it on a network.
    const Ref<IInterlocuteur> client = CreerInterlocuteurClientUnique(8, communiquant, TypeTransport::Tcp, 7);
    Possede<TCommandeVide> commande = Nouvel<TCommandeVide>(client);
    commande->Executer(comportement, 0);
    EXPECT_FALSE(commande->GetSynchrone());  // back to what it was
    // The request of the first recorded send, or an empty array if nothing was sent, since
    // QList::value returns a default value when out of range.
    return communiquant->Envois.value(0).Requete;
}

QByteArray Notifications() {
    // A composite of two commands, the second carrying "abc", written as a request. The reading
    // and damaged-stream tests reuse it as input.
    Possede<TNotificationsReseau> notifications(Creer<TNotificationsReseau>(nullptr));
    notifications->Ajouter(Nouvel<TCommandeVide>());
    notifications->Ajouter(CommandeMessage(QStringLiteral("abc")));
    return Ecrire(notifications.get(), TFSModeRequete::Instance());
}

QByteArray ExceptionPortee(TCustomFormatSerialisation& format) {
    // An EExceptionLectureFichier carrying the error "illisible", wrapped in an exception order
    // with no party and written in the given format.
    const EExceptionLectureFichier exception(CreerRef<TErreur>(QStringLiteral("illisible")));
    const Possede<TOrdreDeclencherException> ordre(Creer<TOrdreDeclencherException>(exception, nullptr));
    return Ecrire(ordre.get(), format);
}

struct TCasForme {
    const char* Nom;
    std::function<QByteArray()> Ecrire;
    QByteArray Attendu;
};

TEST_F(FormesOrdres, VecteursDeReferenceDesRequetesEtDesReponses) {
    const TCasForme cas[] = {
        {"a request with only the result parameter is the flag byte",
         [] { return Ecrire(Nouvel<TCommandeVide>().get(), TFSModeRequete::Instance()); },
         TexteBinaire("TCOMMANDEVIDE") + Hexa("00")},
        {"a command sent asynchronously: Synchrone 0",
         [] { return RequeteEnvoyee(TComportementAsynchrone::Instance()); }, TexteBinaire("TCOMMANDEVIDE") + Hexa("00")},
        {"a command sent synchronously: Synchrone 1",
         [] { return RequeteEnvoyee(TComportementSynchrone::Instance()); }, TexteBinaire("TCOMMANDEVIDE") + Hexa("01")},
        {"the arguments follow the flag in their complete form, the result stays",
         [] { return Ecrire(OrdreEssai(5).get(), TFSModeRequete::Instance()); },
         TexteBinaire("TORDREESSAI") + Hexa("00") + Entete("Valeur") + Entier32(5)},
        {"a reply is the result parameter alone",
         [] {
             // Executed locally, value 5 stores the error "Valeur 5". The reply format writes it
             // right after the class name, with no flag byte and no arguments.
             Possede<TOrdreEssai> ordre = OrdreEssai(5);
             ordre->ExecuterLocalement();
             return Ecrire(ordre.get(), TFSModeReponse::Instance());
         },
         TexteBinaire("TORDREESSAI") + ParametreResultat(Erreur("Valeur 5"))},
        {"a composite request: the count, then each command by class name", Notifications,
         TexteBinaire("TNOTIFICATIONSRESEAU") + Hexa("00") + Entier32(2) + TexteBinaire("TCOMMANDEVIDE") + Hexa("00") +
             TexteBinaire("TCOMMANDEMESSAGE") + Hexa("00") + Entete("Message") + TexteBinaire("abc")},
        {"a composite reply is empty",
         [] {
             // Even with a command inside, a composite's reply has nothing after its class name,
             // not even a count.
             Possede<TNotificationsReseau> notifications(Creer<TNotificationsReseau>(nullptr));
             notifications->Ajouter(Nouvel<TCommandeVide>());
             return Ecrire(notifications.get(), TFSModeReponse::Instance());
         },
         TexteBinaire("TNOTIFICATIONSRESEAU")},
        {"an exception order's request carries the exception by class name",
         [] { return ExceptionPortee(TFSModeRequete::Instance()); },
         TexteBinaire("TORDREDECLENCHEREXCEPTION") + Hexa("00") +
             ExceptionResultat("EEXCEPTIONLECTUREFICHIER", "illisible")},
        {"an exception order's reply: the result, then the exception",
         [] { return ExceptionPortee(TFSModeReponse::Instance()); },
         TexteBinaire("TORDREDECLENCHEREXCEPTION") + ParametreResultat(Nil()) +
             ExceptionResultat("EEXCEPTIONLECTUREFICHIER", "illisible")},
        {"an exception that cannot travel goes as an EExceptionSerialisable with its message",
         [] {
             // EInvalidCast does not travel under its own class. The expected bytes show
             // EEXCEPTIONSERIALISABLE followed by the message, with no carried error.
             const Possede<TOrdreDeclencherException> ordre(
                 Creer<TOrdreDeclencherException>(EInvalidCast(QStringLiteral("mauvais type")), nullptr));
             return Ecrire(ordre.get(), TFSModeRequete::Instance());
         },
         TexteBinaire("TORDREDECLENCHEREXCEPTION") + Hexa("00") + TexteBinaire("EEXCEPTIONSERIALISABLE") +
             TexteBinaire("mauvais type")},
    };
    for (const TCasForme& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Hex strings make a failing case show both byte runs readably.
        EXPECT_EQ(c.Ecrire().toHex().toStdString(), c.Attendu.toHex().toStdString());
    }
}

// ---- reading back

template <class T>
Possede<T> Lire(const QByteArray& octets, TCustomFormatSerialisation& format) {
    auto formatter = NouveauFormatter(octets);
    Possede<TObject> lu = formatter->ReadObject(format);
    // The position equals the size only when the reader consumed the whole input, so trailing
    // bytes fail the test.
    EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
    auto* objet = dynamic_cast<T*>(lu.get());
    EXPECT_NE(objet, nullptr);
    // Ownership passes from the untyped holder to the typed one, so the object is freed once.
    lu.release();
    return Possede<T>(objet);
}

TEST_F(FormesOrdres, UneRequeteRelueASonDrapeauSesArgumentsEtSesCommandes) {
    const Possede<TOrdreEssai> ordre =
        Lire<TOrdreEssai>(TexteBinaire("TORDREESSAI") + Hexa("01") + Entete("Valeur") + Entier32(5),
                          TFSModeRequete::Instance());
    // Flag byte 01 reads back as synchronous, and the argument 5 is read from its complete form
    // after the flag.
    EXPECT_TRUE(ordre->GetSynchrone());
    EXPECT_EQ(ordre->GetValeur(), 5);
    EXPECT_TRUE(ordre->GetReponseAttendue());

    const Possede<TNotificationsReseau> notifications =
        Lire<TNotificationsReseau>(Notifications(), TFSModeRequete::Instance());
    ASSERT_EQ(notifications->Nombre(), 2);
    EXPECT_EQ(notifications->Commande(0).ClassType(), TCommandeVide::ClasseStatique());
    EXPECT_EQ(notifications->Commande(1).GetParametreString(1), "abc");
    // Neither the composite nor the commands read into it expect a reply.
    EXPECT_FALSE(notifications->GetReponseAttendue());
    EXPECT_FALSE(notifications->Commande(0).GetReponseAttendue());
}

// A reply is read into an existing order that is waiting for it, not into a new object.
TEST_F(FormesOrdres, UneReponseEstLueDansLOrdreQuiAttend) {
    Possede<TOrdreEssai> ordre = OrdreEssai(5);
    ordre->ExecuterLocalement();
    const QByteArray reponse = Ecrire(ordre.get(), TFSModeReponse::Instance());

    Possede<TOrdreEssai> attente = OrdreEssai(9);
    auto formatter = NouveauFormatter(reponse);
    QString classe;
    // Reads off the class name first, so DeserialiserObjet starts at the result parameter.
    formatter->ReadString(classe);
    TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), attente.get(), formatter.get());
    EXPECT_EQ(formatter->GetStream()->Position(), reponse.size());
    ASSERT_TRUE(attente->GetResultatTraiter());
    EXPECT_EQ(attente->GetResultatTraiter()->GetMessage(), "Valeur 5");
    EXPECT_EQ(attente->GetValeur(), 9);  // arguments do not come back
}

// In both formats, the exception that was read back is raised by Finaliser with its own class and
// message. The result reference passed in is cleared beforehand, as the check after the catch
// shows.
TEST_F(FormesOrdres, LExceptionRelueEstLeveeParFinaliserAvecSaClasseEtSonMessage) {
    TCustomFormatSerialisation* formats[] = {&TFSModeRequete::Instance(), &TFSModeReponse::Instance()};
    for (TCustomFormatSerialisation* format : formats) {
        const Possede<TOrdreDeclencherException> ordre =
            Lire<TOrdreDeclencherException>(ExceptionPortee(*format), *format);
        Ref<IResultat> resultat = CreerRef<TErreur>(QStringLiteral("avant"));
        try {
            ordre->Finaliser(resultat);
            // Reached only if Finaliser returns without raising.
            ADD_FAILURE() << "Finaliser n'a rien levé";
        } catch (EExceptionLectureFichier& e) {
            EXPECT_EQ(e.ClassType(), EExceptionLectureFichier::ClasseStatique());
            EXPECT_EQ(e.Message(), "illisible");
            ASSERT_TRUE(e.GetResultat());
        }
        EXPECT_FALSE(resultat);
        // Raised again, it is still carried.
        EXPECT_THROW(ordre->ExecuterLocalement(), EExceptionLectureFichier);
    }
}

// What follows the flag where an exception is expected.
struct TCasExceptionInvalide {
    const char* Nom;
    QByteArray Partie;
};

// After the flag there must be a serialisable exception. A plain serialisable object, a result or
// nil each raise EInvalidCast and leave the reader in the invalid-data status.
TEST_F(FormesOrdres, UnePartieExceptionQuiNEstPasUneExceptionSerialisableEstUnTranstypageInvalide) {
    const TCasExceptionInvalide cas[] = {
        {"an object owned by its reader", TexteBinaire("TOBJETSERIALISABLE")},
        {"a result, freed at zero", Erreur("x")},
        {"nil", Nil()},
    };
    for (const TCasExceptionInvalide& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto formatter = NouveauFormatter(TexteBinaire("TORDREDECLENCHEREXCEPTION") + Hexa("00") + c.Partie);
        EXPECT_THROW(formatter->ReadObject(TFSModeRequete::Instance()), EInvalidCast);
        EXPECT_EQ(formatter->GetStatut(), TStatutLecture::DonneesInvalides);
    }
}

// A composite accepts only commands, so a TOrdreEssai or nil in place of one raises EInvalidCast.
// A count of 1000 with no bytes behind it raises EReadError, with missing data as the status.
TEST_F(FormesOrdres, UnCompositeRefuseCeQuiNEstPasUneCommandeEtUnNombreAuDelaDesOctets) {
    const QByteArray tete = TexteBinaire("TNOTIFICATIONSRESEAU") + Hexa("00");
    auto ordre = NouveauFormatter(tete + Entier32(1) + TexteBinaire("TORDREESSAI") + Hexa("00") + Entete("Valeur") +
                                  Entier32(1));
    EXPECT_THROW(ordre->ReadObject(TFSModeRequete::Instance()), EInvalidCast);
    auto nil = NouveauFormatter(tete + Entier32(1) + Nil());
    EXPECT_THROW(nil->ReadObject(TFSModeRequete::Instance()), EInvalidCast);
    auto compte = NouveauFormatter(tete + Entier32(1000));
    EXPECT_THROW(compte->ReadObject(TFSModeRequete::Instance()), EReadError);
    EXPECT_EQ(compte->GetStatut(), TStatutLecture::DonneesManquantes);
}

// A request's byte run is written as a 32-bit count followed by the bytes. The empty run is the
// count 0 alone; the three bytes 01 00 FF become Entier32(3) then those bytes.
TEST_F(FormesOrdres, LesSuitesDOctetsDUneRequeteVoyagentCompteesEtUnNombreAuDelaDesOctetsEstRefuse) {
    const QByteArray tete = TexteBinaire("TREQUETEESSAI") + Hexa("00");
    const struct {
        const char* Nom;
        QByteArray Octets;
    } cas[] = {{"empty: the count alone", {}}, {"bytes after their count", QByteArray("\x01\x00\xff", 3)}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Possede<TRequeteEssai> requete = Nouvel<TRequeteEssai>();
        requete->Octets = c.Octets;
        const QByteArray octets = Ecrire(requete.get(), TFSModeRequete::Instance());
        EXPECT_EQ(octets, tete + Entier32(c.Octets.size()) + c.Octets);
        EXPECT_EQ(Lire<TRequeteEssai>(octets, TFSModeRequete::Instance())->Octets, c.Octets);
    }
    // A count of 4 with only two bytes left, and the negative count -1, both raise EReadError.
    for (qint32 compte : {4, -1}) {
        SCOPED_TRACE(compte);
        auto formatter = NouveauFormatter(tete + Entier32(compte) + Hexa("0102"));
        EXPECT_THROW(formatter->ReadObject(TFSModeRequete::Instance()), EReadError);
    }
}

// Every truncation and a few hundred seeded one-byte changes of valid
// streams: each read gives an object or raises one of the system's
// exceptions, and the sanitizers see nothing.
TEST_F(FormesOrdres, LesOrdresCoupesOuAlteresSontRefusesProprement) {
    const QByteArray flux[] = {Notifications(), ExceptionPortee(TFSModeRequete::Instance()),
                               ExceptionPortee(TFSModeReponse::Instance())};
    // Paired with flux by index: each stream is read in the format it was written in.
    TCustomFormatSerialisation* formats[] = {&TFSModeRequete::Instance(), &TFSModeRequete::Instance(),
                                             &TFSModeReponse::Instance()};
    const auto lire = [](const QByteArray& octets, TCustomFormatSerialisation& format) {
        // Each input is read once per error mode. Any Exception is swallowed, so only other
        // exceptions or sanitizer reports fail the test.
        for (TModeErreur mode : kModesErreur) {
            auto formatter = NouveauFormatter(octets, mode);
            try {
                formatter->ReadObject(format);
            } catch (const Exception&) {
            }
        }
    };
    // The fixed seed gives the same 200 alterations per stream on every run.
    std::mt19937 hasard(12);
    for (size_t i = 0; i < std::size(flux); ++i) {
        // Every strict prefix is read, from the empty one to the one a single byte short.
        for (qsizetype taille = 0; taille < flux[i].size(); ++taille) lire(flux[i].left(taille), *formats[i]);
        for (int essai = 0; essai < 200; ++essai) {
            QByteArray altere = flux[i];
            // A random position gets a random byte, which may happen to equal the old one.
            altere[hasard() % altere.size()] = char(hasard());
            lire(altere, *formats[i]);
        }
    }
}

}  // namespace
