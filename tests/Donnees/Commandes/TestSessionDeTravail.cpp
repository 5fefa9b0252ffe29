/*
 * Tests a work session owned by an interfacable base object. The base builds the session on the
 * first call to Session<S>(), passing itself and its multicast event manager. SetUp subscribes
 * SurChangement to TSessionDeTravailChangeEvent, so each raised event appends the session's open
 * state to Changements. The tests check that the default class never opens a session and that a
 * subclass allowed to open does so on the first modification and closes once. They also check that
 * holding the session raises the base's reference count, and that a query on the base returns that
 * same session.
 */
#include "Donnees/Commandes/SessionDeTravail.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// A session class that opens sessions.
class TSessionOuvrable : public TNetSessionDeTravail {
    ORVO_CLASSE(TSessionOuvrable, TNetSessionDeTravail)

public:
    using TNetSessionDeTravail::TNetSessionDeTravail;

protected:
    bool PeutOuvrirSession() override { return true; }
};

// The base: it owns its session, created on first use, and its events; it
// answers for the session's interface.
class TBaseSessionTravail : public TObjetInterfacable {
    ORVO_CLASSE(TBaseSessionTravail, TObjetInterfacable)

public:
    TBaseSessionTravail() : TObjetInterfacable(false) {}

    template <class S>
    S& Session() {
        // Only the first call creates the session; later calls return the one already held, cast
        // to whatever S is asked, so each test asks for one type.
        if (!FSession) FSession.reset(Creer<S>(static_cast<IInterface*>(this), Evenements));
        return static_cast<S&>(*FSession);
    }

    TMulticastEventsManager Evenements;

    // Each event raised: whether the session was open.
    void SurChangement(ISessionDeTravail* session) { Changements << session->GetEnCours(); }
    QList<bool> Changements;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Before the first Session() call there is nothing to hand out, so the query falls through
        // to the base class; the reference is added before returning because an interface query
        // gives the caller an owned reference.
        if (iid == ISessionDeTravail::IID && FSession) {
            auto* session = static_cast<ISessionDeTravail*>(FSession.get());
            session->AddRef();
            *obj = session;
            return true;
        }
        return TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    Possede<TNetSessionDeTravail> FSession;
};

class SessionDeTravail : public ::testing::Test {
protected:
    void SetUp() override {
        Base->Evenements.Event<TSessionDeTravailChangeEvent>().Add(
            TSessionDeTravailChangeEvent(Base.get(), &TBaseSessionTravail::SurChangement));
    }

    const Possede<TBaseSessionTravail> Base{Creer<TBaseSessionTravail>()};
};

TEST_F(SessionDeTravail, LaClasseParDefautNOuvreJamaisDeSession) {
    TNetSessionDeTravail& session = Base->Session<TNetSessionDeTravail>();
    session.SignalerModification();
    session.FermerSession();
    EXPECT_FALSE(session.GetEnCours());
    EXPECT_TRUE(Base->Changements.isEmpty());
}

TEST_F(SessionDeTravail, LePremierChangementOuvreLaSessionEtLaFermetureLaTermine) {
    TNetSessionDeTravail& session = Base->Session<TSessionOuvrable>();
    session.FermerSession();  // none open: nothing
    session.SignalerModification();
    session.SignalerModification();  // open already: nothing
    EXPECT_TRUE(session.GetEnCours());
    session.FermerSession();
    session.FermerSession();
    EXPECT_FALSE(session.GetEnCours());
    // One event when the first modification opens the session and one when the first close ends
    // it; the extra calls raise none.
    EXPECT_EQ(Base->Changements, (QList<bool>{true, false}));
}

TEST_F(SessionDeTravail, LaSessionCompteSurSaBase) {
    TNetSessionDeTravail& session = Base->Session<TSessionOuvrable>();
    // Taken after the session exists, so only the reference below can change it: a reference on
    // the session adds one to the base's count.
    const qint32 avant = Base->RefCount();
    {
        const Ref<ISessionDeTravail> reference(static_cast<ISessionDeTravail*>(&session));
        EXPECT_EQ(Base->RefCount(), avant + 1);
        EXPECT_EQ(Supports<ISessionDeTravail>(static_cast<IInterface*>(Base.get())), reference);
    }
    EXPECT_EQ(Base->RefCount(), avant);
}

}  // namespace
