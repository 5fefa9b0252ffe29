/*
 * Provides the message texts that the grid geometry gives EInvalidListOperation, each built from a
 * string literal on every call.
 */
#include "Ihm/Grille/TypesGrille.h"

QString TexteIndiceHorsLimites() { return QStringLiteral("Indice de grille hors limites"); }
QString TexteColonnesFixesTropNombreuses() {
    return QStringLiteral("Le nombre de colonnes fixes doit être inférieur au nombre de colonnes");
}
QString TexteLignesFixesTropNombreuses() {
    return QStringLiteral("Le nombre de lignes fixes doit être inférieur au nombre de lignes");
}
QString TexteTropDeSuppressions() { return QStringLiteral("Trop de lignes ou colonnes supprimées"); }
QString TexteGrilleTropGrande() { return QStringLiteral("Grille trop grande pour l'opération"); }
