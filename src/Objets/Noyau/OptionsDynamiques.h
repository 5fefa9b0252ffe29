#pragma once
// The program-wide developer options: one record of flags, built with its
// start values (all off) and constant for the whole run. Nothing in the
// system changes them; a developer who wants another value changes its start
// value below and rebuilds.
//
// Code reads a flag from OptionsDynamiques. Code whose behaviour with a flag
// on must be tested takes the record as an argument that defaults to
// OptionsDynamiques, and the test passes a record of its own.

#include <QStringView>
#include <QtGlobal>

// Descriptions for developers, declared next to what they describe:
// DeclNomOptions for an option record, DeclOption for each of its fields.
class DeclOption {
public:
    constexpr explicit DeclOption(QStringView descr) : FDescr(descr) {}
    QStringView FDescr;
};

class DeclNomOptions : public DeclOption {
public:
    using DeclOption::DeclOption;
};

struct TypeOptionsDynamiques {
    static constexpr DeclNomOptions Decl{u"Options de développement"};

    static constexpr DeclOption DeclNomsClassesDansMessages{
        u"Nom de la classe de la table dans les messages d'erreur des tables"};
    bool NomsClassesDansMessages = false;

    static constexpr DeclOption DeclControleIndex{u"Contrôle de l'ordre des index"};
    bool ControleIndex = false;

    static constexpr DeclOption DeclControleCurseurs{u"Contrôle des articles des curseurs"};
    bool ControleCurseurs = false;

    // 0: the previous handler; 1: the developer dialog; any other value:
    // break into an attached debugger.
    static constexpr DeclOption DeclModeAssertions{
        u"Traitement des assertions (0 : gestionnaire précédent, 1 : dialogue, autre : débogueur)"};
    quint8 ModeAssertions = 0;
};

inline constexpr TypeOptionsDynamiques OptionsDynamiques{};
