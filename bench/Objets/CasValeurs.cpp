// Simple values: Integers and texts.

#include "Cas.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Integers one by one.
class TCasEntiers : public TCas {
public:
    // The read vectors start with nombre entries, so each read overwrites them in place and never
    // grows them.
    TCasEntiers(std::string nom, int nombre)
        : TCas(std::move(nom)), FSource(size_t(nombre)), FLuProjet(size_t(nombre)), FLuReference(size_t(nombre)) {
        // Both signs and every byte width.
        for (int i = 0; i < nombre; ++i) FSource[size_t(i)] = Entier(i);
    }
    // The multiplication wraps in 32 bits. Entier(0) is 0, Entier(1) is -1640531535 and Entier(2)
    // is 1013904226, which gives both signs.
    static qint32 Entier(int i) { return qint32(quint32(i) * 2654435761u); }

protected:
    void EcrireProjet(TFormatterBanc& formatter) override {
        for (qint32 valeur : FSource) formatter.EcrireEntier(valeur);
    }
    void EcrireReference(TEcrivainLE& ecrivain) override {
        for (qint32 valeur : FSource) ecrivain.Entier(valeur);
    }
    void LireProjet(TFormatterBanc& formatter) override {
        // Exactly nombre integers are read. Leftover bytes on the stream are caught by the ToutLu
        // check in Preparer.
        for (qint32& valeur : FLuProjet) valeur = formatter.LireEntier();
    }
    void LireReference(TLecteurLE& lecteur) override {
        for (qint32& valeur : FLuReference) valeur = lecteur.Entier();
    }
    bool LuFidele(TCote cote) const override { return (cote == TCote::Projet ? FLuProjet : FLuReference) == FSource; }

private:
    std::vector<qint32> FSource;
    std::vector<qint32> FLuProjet;
    std::vector<qint32> FLuReference;
};

// An array of Integers: its count, then its elements; the hand-written side
// takes them one by one into a vector of that count.
class TCasTableauEntiers : public TCas {
public:
    // FLuProjet starts empty, and LireEntiers fills it from the count on the stream.
    TCasTableauEntiers(std::string nom, int nombre) : TCas(std::move(nom)) {
        for (int i = 0; i < nombre; ++i) FSource.append(TCasEntiers::Entier(i));
    }

protected:
    void EcrireProjet(TFormatterBanc& formatter) override { formatter.EcrireEntiers(FSource); }
    void EcrireReference(TEcrivainLE& ecrivain) override {
        ecrivain.Entier(qint32(FSource.size()));
        for (qint32 valeur : FSource) ecrivain.Entier(valeur);
    }
    void LireProjet(TFormatterBanc& formatter) override { formatter.LireEntiers(FLuProjet); }
    void LireReference(TLecteurLE& lecteur) override {
        const qint32 nombre = lecteur.Entier();
        // A negative count is rejected before resize, where converting it to size_t would ask for
        // a huge vector.
        if (nombre < 0) throw std::runtime_error("negative count");
        // Resizing to the count read lets later reads reuse the same storage.
        FLuReference.resize(size_t(nombre));
        for (qint32& valeur : FLuReference) valeur = lecteur.Entier();
    }
    bool LuFidele(TCote cote) const override {
        // The library's side compares QLists directly. The baseline's vector is compared with the
        // four-iterator equal, so a length difference also fails.
        return cote == TCote::Projet ? FLuProjet == FSource
                                     : std::equal(FSource.begin(), FSource.end(), FLuReference.begin(),
                                                  FLuReference.end());
    }

private:
    QList<qint32> FSource;
    QList<qint32> FLuProjet;
    std::vector<qint32> FLuReference;
};

class TCasTextes : public TCas {
public:
    // Both read lists start with as many entries as the source, and each read replaces one entry's
    // text.
    TCasTextes(std::string nom, QList<QString> textes)
        : TCas(std::move(nom)), FSource(std::move(textes)), FLuProjet(FSource.size()), FLuReference(FSource.size()) {}

protected:
    void EcrireProjet(TFormatterBanc& formatter) override {
        for (const QString& texte : FSource) formatter.EcrireTexte(texte);
    }
    void EcrireReference(TEcrivainLE& ecrivain) override {
        for (const QString& texte : FSource) ecrivain.Texte(texte);
    }
    void LireProjet(TFormatterBanc& formatter) override {
        for (QString& texte : FLuProjet) formatter.LireTexte(texte);
    }
    void LireReference(TLecteurLE& lecteur) override {
        // Each text is read in the order written, and every byte run is decoded from UTF-8.
        for (QString& texte : FLuReference) lecteur.Texte(texte);
    }
    bool LuFidele(TCote cote) const override { return (cote == TCote::Projet ? FLuProjet : FLuReference) == FSource; }

private:
    QList<QString> FSource;
    QList<QString> FLuProjet;
    QList<QString> FLuReference;
};

}  // namespace

// The integers are derived from their index, so only the count is needed.
std::unique_ptr<TCas> CasEntiers(std::string nom, int nombre) {
    return std::make_unique<TCasEntiers>(std::move(nom), nombre);
}

std::unique_ptr<TCas> CasTableauEntiers(std::string nom, int nombre) {
    return std::make_unique<TCasTableauEntiers>(std::move(nom), nombre);
}

std::unique_ptr<TCas> CasTextes(std::string nom, QList<QString> textes) {
    return std::make_unique<TCasTextes>(std::move(nom), std::move(textes));
}
