// Simple values: Integers and texts.

#include "Cas.h"

namespace {

class TCasEntiers : public TCas {
public:
    TCasEntiers(std::string nom, int nombre)
        : TCas(std::move(nom)), FSource(size_t(nombre)), FLuProjet(size_t(nombre)), FLuReference(size_t(nombre)) {
        // Both signs and every byte width.
        for (int i = 0; i < nombre; ++i) FSource[size_t(i)] = qint32(quint32(i) * 2654435761u);
    }

protected:
    void EcrireProjet(TFormatterBanc& formatter) override {
        for (qint32 valeur : FSource) formatter.EcrireEntier(valeur);
    }
    void EcrireReference(TEcrivainLE& ecrivain) override {
        for (qint32 valeur : FSource) ecrivain.Entier(valeur);
    }
    void LireProjet(TFormatterBanc& formatter) override {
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

class TCasTextes : public TCas {
public:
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
        for (QString& texte : FLuReference) lecteur.Texte(texte);
    }
    bool LuFidele(TCote cote) const override { return (cote == TCote::Projet ? FLuProjet : FLuReference) == FSource; }

private:
    QList<QString> FSource;
    QList<QString> FLuProjet;
    QList<QString> FLuReference;
};

}  // namespace

std::unique_ptr<TCas> CasEntiers(std::string nom, int nombre) {
    return std::make_unique<TCasEntiers>(std::move(nom), nombre);
}

std::unique_ptr<TCas> CasTextes(std::string nom, QList<QString> textes) {
    return std::make_unique<TCasTextes>(std::move(nom), std::move(textes));
}
