#pragma once
// A measured case: the same values written by the library's formatter and by
// the hand-written codec, and the same bytes read back by both. Only ratios
// measured side by side in one run mean anything on a shared machine.

#include "Adaptateur.h"
#include "CodecLE.h"

#include <QList>

#include <memory>
#include <string>

enum class TCote { Projet, Reference };

class TCas {
public:
    explicit TCas(std::string nom) : FNom(std::move(nom)) {}
    virtual ~TCas() = default;
    TCas(const TCas&) = delete;
    TCas& operator=(const TCas&) = delete;

    const std::string& Nom() const { return FNom; }
    // The library's side calls the concrete formatter instead of IFormatter.
    TCas& Direct() {
        FEcriture.Direct();
        FLecture.Direct();
        return *this;
    }

    // The four measured operations, each from an empty or rewound stream.
    void EcritureProjet() {
        FEcriture.Vider();
        EcrireProjet(FEcriture);
    }
    void EcritureReference() {
        FEcrivain.Vider();
        EcrireReference(FEcrivain);
    }
    void LectureProjet() {
        FLecture.Rembobiner();
        LireProjet(FLecture);
    }
    void LectureReference() {
        FLecteur.Rembobiner();
        LireReference(FLecteur);
    }

    // Run once before measuring: both sides must write the same bytes, and
    // both must read those bytes back whole into the values written. Loads
    // the readers. Answers the first disagreement, empty when none.
    std::string Preparer();

protected:
    virtual void EcrireProjet(TFormatterBanc& formatter) = 0;
    virtual void EcrireReference(TEcrivainLE& ecrivain) = 0;
    virtual void LireProjet(TFormatterBanc& formatter) = 0;
    virtual void LireReference(TLecteurLE& lecteur) = 0;
    // Whether that side's last read gave back the values written.
    virtual bool LuFidele(TCote cote) const = 0;

private:
    std::string FNom;
    TFormatterBanc FEcriture;
    TFormatterBanc FLecture;
    TEcrivainLE FEcrivain;
    TLecteurLE FLecteur;
};

// `nombre` Integers, one by one.
std::unique_ptr<TCas> CasEntiers(std::string nom, int nombre);
// An array of `nombre` Integers: a count, then the elements.
std::unique_ptr<TCas> CasTableauEntiers(std::string nom, int nombre);
// Each text in turn.
std::unique_ptr<TCas> CasTextes(std::string nom, QList<QString> textes);
// One result, by class name with its whole content.
std::unique_ptr<TCas> CasResultat(std::string nom, Ref<IResultat> resultat);
