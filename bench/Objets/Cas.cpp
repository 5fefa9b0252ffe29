/*
 * Writes once on each side and requires byte-identical output. It then loads each reader with its
 * own side's bytes and requires every byte read and the values matched.
 */
#include "Cas.h"

#include <algorithm>

std::string TCas::Preparer() {
    EcritureProjet();
    EcritureReference();
    const QByteArray projet = FEcriture.Octets();
    const std::vector<quint8>& reference = FEcrivain.Octets();
    if (size_t(projet.size()) != reference.size() ||
        !std::equal(reference.begin(), reference.end(), reinterpret_cast<const quint8*>(projet.constData()))) {
        // With the four-iterator mismatch, a shorter run that is a prefix gives its own length. If
        // the baseline has 8 bytes and the library 10 with the first 8 equal, the message says
        // byte 8.
        const auto ecart = std::mismatch(reference.begin(), reference.end(), projet.begin(), projet.end(),
                                         [](quint8 r, char p) { return r == quint8(p); });
        return FNom + ": the library wrote " + std::to_string(projet.size()) + " bytes, the baseline " +
               std::to_string(reference.size()) + ", first difference at byte " +
               std::to_string(ecart.first - reference.begin());
    }

    // Both buffers are equal by now, and each reader keeps its own copy for the measured reads.
    FLecture.Charger(projet);
    FLecteur.Charger(reference);
    LectureProjet();
    if (!FLecture.ToutLu() || !LuFidele(TCote::Projet)) return FNom + ": the library did not read back what was written";
    LectureReference();
    if (!FLecteur.ToutLu() || !LuFidele(TCote::Reference))
        return FNom + ": the baseline did not read back what was written";
    return {};
}
