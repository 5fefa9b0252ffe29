#include "Communication/Trames/BufferDynamique.h"

#include "MesureTas.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// A socket that takes at most what each call of `FAccepte` allows (the last
// value repeats) and holds what waits to be received; with `FBorne`, it
// offers reads of that many bytes whatever waits (as one that does not ask
// the system).
class TSocketFaux : public ISocketTampon {
public:
    qint64 OctetsEnAttente() override { return FEnAttente.size(); }
    qint64 LecturePossible() override { return FBorne > 0 ? FBorne : OctetsEnAttente(); }
    qint64 Recevoir(char* donnees, qint64 taille) override {
        if (FEchecReception) return -1;
        const qint64 n = qMin(taille, FEnAttente.size());
        std::copy_n(FEnAttente.constData(), n, donnees);
        FEnAttente.remove(0, n);
        return n;
    }
    qint64 Envoyer(const char* donnees, qint64 taille) override {
        FTailles.append(taille);
        const qint64 accepte = FAccepte.isEmpty() ? taille : FAccepte.takeFirst();
        const qint64 n = qMin(taille, accepte);
        FEnvoye.append(donnees, n);
        return n;
    }

    QByteArray FEnAttente;
    qint64 FBorne = 0;
    bool FEchecReception = false;
    QList<qint64> FAccepte;  // per call; empty: everything
    QList<qint64> FTailles;  // offered per call
    QByteArray FEnvoye;
};

QByteArray Octets(qsizetype taille) {
    QByteArray octets(taille, Qt::Uninitialized);
    for (qsizetype i = 0; i < taille; ++i) octets[i] = char(i % 253);
    return octets;
}

TEST(BufferDynamique, ReadSavedRestoredConfirmed) {
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    EXPECT_TRUE(buffer->EstVide());
    buffer->Put("abc");
    buffer->Put("");
    buffer->Put("defg");
    EXPECT_EQ(buffer->GetSize(), 7);
    buffer->Sauver();
    char lus[8] = {};
    EXPECT_FALSE(buffer->Get(lus, 8));
    ASSERT_TRUE(buffer->Get(lus, 7));
    EXPECT_EQ(QByteArray(lus, 7), "abcdefg");
    EXPECT_EQ(buffer->GetSize(), 0);
    EXPECT_TRUE(buffer->Check());
    // Read but kept: a rewind makes them readable again.
    buffer->Restaurer();
    EXPECT_EQ(buffer->GetSize(), 7);
    buffer->Sauver();
    ASSERT_TRUE(buffer->Get(lus, 4));
    buffer->ReInitSauvegarde();
    buffer->Restaurer();  // nothing saved any more
    EXPECT_EQ(buffer->GetSize(), 3);
    ASSERT_TRUE(buffer->Get(lus, 3));
    EXPECT_EQ(QByteArray(lus, 3), "efg");
    EXPECT_TRUE(buffer->Check());
    buffer->Put("h");
    buffer->Clear();
    EXPECT_TRUE(buffer->EstVide());
}

TEST(BufferDynamique, ViewInOneBlockOrCopied) {
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    // A full block, then bytes that start a block of their own.
    const QByteArray premier = QByteArray(TBufferDynamique::kTailleBloc - 4, 'x') + "abcd";
    buffer->Put(premier);
    buffer->Put("efgh");
    QByteArray travail;
    ASSERT_TRUE(buffer->Get(travail.fill('\0', premier.size() - 4).data(), premier.size() - 4));
    travail.clear();
    const QByteArrayView dansBloc = buffer->GetVue(3, travail);
    EXPECT_EQ(dansBloc, "abc");
    EXPECT_TRUE(travail.isEmpty());
    EXPECT_EQ(buffer->GetVue(3, travail), "def");
    EXPECT_EQ(travail, "def");
    EXPECT_TRUE(buffer->GetVue(3, travail).isNull());
    EXPECT_EQ(buffer->GetSize(), 2);
}

// Small reads join the last block: a peer trickling bytes costs a small
// constant per byte held, whatever its read sizes and whether the socket
// tells what waits or only a bound on it; bytes come out in order.
TEST(BufferDynamique, SmallReadsJoinedToTheLastBlock) {
    constexpr qsizetype kTaille = 10000;
    const QByteArray octets = Octets(kTaille);
    for (const qint64 borne : {qint64(0), TBufferDynamique::kTailleBloc, qint64(64 * 1024)})
    for (const qsizetype parLecture : {1, 3, 100, 5000}) {
        SCOPED_TRACE(QStringLiteral("borne %1, %2 par lecture").arg(borne).arg(parLecture).toStdString());
        const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
        TSocketFaux socket;
        socket.FBorne = borne;
        const TMesureTas mesure;
        for (qsizetype lu = 0; lu < kTaille; lu += parLecture) {
            socket.FEnAttente = octets.mid(lu, parLecture);
            buffer->LireSocket(socket);
            // The read position in the middle of the last block.
            if (lu == 0) {
                char premier = 0;
                buffer->Sauver();
                ASSERT_TRUE(buffer->Get(&premier, 1));
                buffer->Restaurer();
            }
        }
        EXPECT_LT(mesure.EnPlus(), 3 * kTaille + 1024);
        EXPECT_EQ(buffer->GetSize(), kTaille);
        EXPECT_TRUE(buffer->Check());
        QByteArray lus(kTaille, '\0');
        ASSERT_TRUE(buffer->Get(lus.data(), kTaille));
        EXPECT_EQ(lus, octets);
    }
    // Once the last block is read whole, new bytes go to a block of their own.
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    buffer->Put("ab");
    char lus[2] = {};
    ASSERT_TRUE(buffer->Get(lus, 2));
    buffer->Put("cd");
    EXPECT_EQ(buffer->GetSize(), 2);
    ASSERT_TRUE(buffer->Get(lus, 2));
    EXPECT_EQ(QByteArray(lus, 2), "cd");
    EXPECT_TRUE(buffer->Check());
}

TEST(BufferDynamique, ReadSocket) {
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TSocketFaux socket;
    EXPECT_FALSE(buffer->LireSocket(socket));
    socket.FEnAttente = "donnees";
    EXPECT_TRUE(buffer->LireSocket(socket));
    EXPECT_EQ(buffer->GetSize(), 7);
    socket.FEnAttente = "perdues";
    socket.FEchecReception = true;
    EXPECT_TRUE(buffer->LireSocket(socket));
    EXPECT_EQ(buffer->GetSize(), 7);
}

// Writes go in passes of 1024 bytes while each is taken whole; a partial
// pass consumes what the socket took and stops; the rest goes next time.
TEST(BufferDynamique, WriteSocketInPasses) {
    struct {
        const char* Nom;
        qsizetype Taille;
        QList<qint64> Accepte;
        QList<qint64> Offerts;
        qint64 Reste;
        bool Reussi;  // false: the socket failed, which is reported
    } const cas[] = {
        {"tout", 2500, {}, {1024, 1024, 452}, 0, true},
        {"partiel", 2500, {1024, 300}, {1024, 1024}, 1176, true},
        {"refuse", 2500, {0}, {1024}, 2500, true},
        {"negatif", 100, {-1}, {100}, 100, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
        const QByteArray octets = Octets(c.Taille);
        buffer->Put(QByteArrayView(octets).first(c.Taille / 3));
        buffer->Put(QByteArrayView(octets).sliced(c.Taille / 3));
        TSocketFaux socket;
        socket.FAccepte = c.Accepte;
        EXPECT_EQ(buffer->EcrireSocket(socket), c.Reussi);
        EXPECT_EQ(socket.FTailles, c.Offerts);
        EXPECT_EQ(buffer->GetSize(), c.Reste);
        EXPECT_TRUE(buffer->Check());
        // The next write sends the rest, in order.
        socket.FAccepte.clear();
        buffer->EcrireSocket(socket);
        EXPECT_EQ(socket.FEnvoye, octets);
        EXPECT_TRUE(buffer->EstVide());
    }
}

}  // namespace
