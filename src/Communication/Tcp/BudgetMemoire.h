#pragma once
// The memory budget of a server's links: the bytes it holds for all of them
// together (received bytes not yet processed, queued output, ours and the
// socket's), kept under one bound whatever peers announce or send.
//
// A link reads only within what the bound leaves (LecturePermise), so the
// bytes peers send never take the total past it. Past the high mark, the
// bound less a reserve, the links that hold the most (kPartLourde of the
// bound or more) stop reading; the others read on in the reserve, each up to
// that share: a user with small orders is served while a few links hold the
// rest. Past its mark, a link's frames received whole wait too, since
// processing them may queue replies. A link held back is told when the total
// falls back to its mark (SurReprise), never before.
//
// Replies to orders already passed on are taken as they come (the link to
// the data server is never paused): a link whose replies pile up holds the
// most, so its requests stop being read, and what it can still receive is
// bounded by its orders awaiting their reply. The high mark's reserve leaves
// them room.
//
// The default bound, 256 MiB, puts its high mark (224 MiB) above one frame
// of the largest size a logged-in peer may send (kTailleMaxTrame, 200 MiB):
// any frame a peer may send can get through, while peers announcing large
// frames together hold the bound at most.

#include <QtGlobal>

#include <functional>
#include <unordered_map>
#include <unordered_set>

class TBudgetMemoire {
public:
    // Bytes a link's frame holds outside the link's queues (a frame being
    // streamed), counted under the link until the hold is destroyed or the
    // link removed, whichever comes first.
    class TTenue {
    public:
        TTenue(TBudgetMemoire& budget, qint32 cle);
        ~TTenue();
        TTenue(const TTenue&) = delete;
        TTenue& operator=(const TTenue&) = delete;
        void Definir(qint64 octets);

    private:
        friend class TBudgetMemoire;
        TBudgetMemoire* FBudget;  // nullptr once the link or the budget is gone
        qint32 FCle;
        qint64 FOctets = 0;
    };

    static constexpr qint64 kBorneParDefaut = 256 * 1024 * 1024;
    // The reserve above the high mark: a share of the bound.
    static constexpr qint64 kPartReserve = 8;
    // A link holding at least this share of the bound counts among those
    // that hold the most.
    static constexpr qint64 kPartLourde = 128;

    explicit TBudgetMemoire(qint64 borne = kBorneParDefaut) { DefinirBorne(borne); }
    ~TBudgetMemoire();
    TBudgetMemoire(const TBudgetMemoire&) = delete;
    TBudgetMemoire& operator=(const TBudgetMemoire&) = delete;

    // Called for a link held back that may read again; the handler only
    // posts the read (it may run inside a change of the budget).
    std::function<void(qint32 cle)> SurReprise;

    // The bound (at least one byte); a lower one takes effect at the next read.
    void DefinirBorne(qint64 borne);
    qint64 Borne() const { return FBorne; }
    qint64 MarqueHaute() const { return FBorne - FBorne / kPartReserve; }
    // The bytes held for every link now, and the most they ever were.
    qint64 Total() const { return FTotal; }
    qint64 TotalMax() const { return FTotalMax; }
    qint64 Detenus(qint32 cle) const;
    // Links held back now for want of room.
    qsizetype Retenues() const { return qsizetype(FRetenuesLegeres.size() + FRetenuesLourdes.size()); }

    // The bytes a link's queues hold now; 0 when they hold none.
    void Actualiser(qint32 cle, qint64 octets) { Changer(cle, qMax<qint64>(0, octets) + Tenus(cle)); }
    // The link is gone, and its holds count nothing more.
    void Retirer(qint32 cle);
    // How many bytes the link may read now. At 0 it is held back, and
    // SurReprise tells when it may read again.
    qint64 LecturePermise(qint32 cle);
    // Whether the link's frames received whole may be processed now, which
    // may queue replies: not while the total is past its mark (the high
    // one for the links that hold the most, the bound for the others), so
    // that a link whose replies pile up sends no more requests. Else held
    // back as LecturePermise holds.
    bool TraitementPermis(qint32 cle);

private:
    // The link's bytes, queues and holds: `octets` in all.
    void Changer(qint32 cle, qint64 octets);
    qint64 Tenus(qint32 cle) const;
    void ChangerTenue(TTenue& tenue, qint64 octets);
    qint64 SeuilLourd() const { return qMax<qint64>(1, FBorne / kPartLourde); }
    void Retenir(qint32 cle, bool lourde) { (lourde ? FRetenuesLourdes : FRetenuesLegeres).insert(cle); }
    // Tells the links held back under a mark the total has fallen below.
    void Reprendre(std::unordered_set<qint32>& retenues);

    qint64 FBorne = kBorneParDefaut;
    qint64 FTotal = 0;
    qint64 FTotalMax = 0;
    // Only the links that hold something: in all, and in holds.
    std::unordered_map<qint32, qint64> FDetenus;
    struct TTenuesLien {
        std::unordered_set<TTenue*> Tenues;
        qint64 Octets = 0;  // theirs, in all
    };
    std::unordered_map<qint32, TTenuesLien> FTenues;
    // Held back under the bound (the others) and under the high mark (those
    // that hold the most).
    std::unordered_set<qint32> FRetenuesLegeres;
    std::unordered_set<qint32> FRetenuesLourdes;
};
