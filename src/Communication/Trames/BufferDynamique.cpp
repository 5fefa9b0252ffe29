/*
 * Buffers a connection's byte stream as a deque of QByteArray blocks read from the block at index
 * FPremier, offset FSrc, with FTaille counting the bytes still unread. Put and LireSocket append.
 * Get, GetVue and Avancer consume. Sauver, Restaurer and ReInitSauvegarde keep a second copy of
 * those three positions, so a reader can rewind. EcrireSocket uses that same bracket for each pass
 * it sends. Check verifies that the positions agree with the blocks.
 */
#include "Communication/Trames/BufferDynamique.h"

#include <cstring>

// Example: a last block of 16380 unread-area bytes accepts taille 4 (16384 ≤ kTailleBloc) but not
// taille 5, which then opens a new block.
QByteArray* TBufferDynamique::Queue(qint64 taille) {
    // Only a block not yet fully read takes more: one read past would not
    // see the bytes added.
    if (FPremier >= FBlocs.size()) return nullptr;
    QByteArray& queue = FBlocs.back();
    return queue.size() + taille <= kTailleBloc ? &queue : nullptr;
}

bool TBufferDynamique::Put(QByteArrayView octets) {
    if (octets.isEmpty()) return true;
    if (QByteArray* queue = Queue(octets.size()))
        queue->append(octets);
    else
        FBlocs.emplace_back(octets.data(), octets.size());
    FTaille += octets.size();
    return true;
}

// The caller must not pass more than FTaille. Example: FSrc 10 in a 100-byte block, taille 95:
// dansBloc is 90, so the read moves to the next block with 5 left, and ends at FSrc 5. Consuming
// exactly to a block's end moves FPremier past it, so FSrc never equals a block's size.
void TBufferDynamique::Avancer(qint64 taille) {
    FTaille -= taille;
    while (taille > 0) {
        const qint64 dansBloc = FBlocs[FPremier].size() - FSrc;
        if (taille < dansBloc) {
            FSrc += taille;
            return;
        }
        taille -= dansBloc;
        ++FPremier;
        FSrc = 0;
    }
}

bool TBufferDynamique::Get(void* tampon, qint64 taille) {
    if (taille < 0 || taille > FTaille) return false;
    auto* sortie = static_cast<char*>(tampon);
    size_t bloc = FPremier;
    qint64 position = FSrc;
    // Copies from the current position without moving it; the single Avancer afterwards moves both
    // FPremier and FSrc.
    for (qint64 reste = taille; reste > 0; ++bloc, position = 0) {
        const qint64 n = qMin(reste, FBlocs[bloc].size() - position);
        std::memcpy(sortie, FBlocs[bloc].constData() + position, size_t(n));
        sortie += n;
        reste -= n;
    }
    Avancer(taille);
    return true;
}

QByteArrayView TBufferDynamique::GetVue(qint64 taille, QByteArray& travail) {
    if (taille < 0 || taille > FTaille) return {};
    // A non-null empty view, unlike the null one returned on failure, so callers can tell zero
    // bytes read from too few available.
    if (taille == 0) return QByteArrayView("", 0);
    const QByteArray& bloc = FBlocs[FPremier];
    if (bloc.size() - FSrc >= taille) {
        const QByteArrayView vue(bloc.constData() + FSrc, taille);
        Avancer(taille);
        return vue;
    }
    // The bytes span blocks: Get copies and consumes them, and the view points into travail.
    travail.resize(taille);
    Get(travail.data(), taille);
    return QByteArrayView(travail.constData(), taille);
}

void TBufferDynamique::Sauver() {
    FSauve = true;
    FSauvePremier = FPremier;
    FSauveSrc = FSrc;
    FSauveTaille = FTaille;
}

void TBufferDynamique::Restaurer() {
    if (!FSauve) return;
    FPremier = FSauvePremier;
    FSrc = FSauveSrc;
    FTaille = FSauveTaille;
    FSauve = false;
    FSauveSrc = -1;
}

// Erasing shifts every block index, so the saved FSauvePremier would no longer be valid; that is
// why the saved position is dropped together with the blocks.
void TBufferDynamique::ReInitSauvegarde() {
    FSauve = false;
    FSauveSrc = -1;
    FBlocs.erase(FBlocs.begin(), FBlocs.begin() + qsizetype(FPremier));
    FPremier = 0;
    if (FBlocs.empty()) FSrc = 0;
}

void TBufferDynamique::Clear() {
    FBlocs.clear();
    FPremier = 0;
    FSrc = 0;
    FTaille = 0;
    FSauve = false;
    FSauveSrc = -1;
}

bool TBufferDynamique::LireSocket(ISocketTampon& socket) {
    const qint64 possible = qMin(socket.LecturePossible(), kTailleBloc);
    if (possible <= 0) return false;
    if (QByteArray* queue = Queue(possible)) {
        const qsizetype avant = queue->size();
        queue->resize(avant + possible);
        // The received count is clamped to [0, possible], so a negative result from Recevoir
        // appends nothing but still returns true.
        const qint64 recus = qBound<qint64>(0, socket.Recevoir(queue->data() + avant, possible), possible);
        queue->truncate(avant + recus);
        FTaille += recus;
        return true;
    }
    // A bound may be far above what comes: the bytes go through a buffer
    // kept for every read, so that a block holds only what came.
    thread_local char lecture[kTailleBloc];
    Put(QByteArrayView(lecture, qBound<qint64>(0, socket.Recevoir(lecture, possible), possible)));
    return true;
}

bool TBufferDynamique::EcrireSocket(ISocketTampon& socket) {
    QByteArray travail;
    bool continuer = true;
    while (continuer && FTaille > 0) {
        Sauver();
        const qint64 passe = qMin(FTaille, kTaillePasseEcriture);
        const QByteArrayView octets = GetVue(passe, travail);
        // The pass is read: what is left follows it.
        const qint64 pris = FTaille > 0 ? socket.EnvoyerAvantSuite(octets.data(), passe)
                                        : socket.Envoyer(octets.data(), passe);
        // A failed send rewinds the pass, so nothing of it is consumed.
        if (pris < 0) {
            Restaurer();
            ReInitSauvegarde();
            return false;
        }
        // A partial send rewinds, then consumes only the bytes taken, and stops; the rest waits
        // for the next call.
        if (pris < passe) {
            Restaurer();
            if (pris > 0) Avancer(pris);
            continuer = false;
        }
        ReInitSauvegarde();
    }
    return true;
}

bool TBufferDynamique::Check() const {
    if (FPremier > FBlocs.size() || FSrc < 0) return false;
    if (FPremier == FBlocs.size() ? FSrc != 0 : FSrc >= FBlocs[FPremier].size()) return false;
    qint64 lisibles = -FSrc;
    for (size_t i = FPremier; i < FBlocs.size(); ++i) lisibles += FBlocs[i].size();
    if (lisibles != qMax<qint64>(0, lisibles) || lisibles != FTaille) return false;
    return !FSauve || (FSauvePremier <= FPremier && FSauveSrc >= 0);
}
