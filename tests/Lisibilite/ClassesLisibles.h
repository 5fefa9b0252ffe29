#pragma once
// The classes that can arrive from outside, one list per library. A library
// adds its list in its own file (ClassesObjets.cpp, ...), appends it in
// ClassesLisibles() below, links itself in CMakeLists.txt and calls its
// initialisation in main.cpp.

#include "Plateforme/Rtl/Objet.h"

#include <QByteArray>
#include <QList>
#include <optional>

// A class read by its name: as an object, its name followed by the smallest
// content that reads whole; or, for a class without factories, as a class
// reference (no content).
struct TClasseLisible {
    TClass Classe;
    std::optional<QByteArray> Contenu;
};

QList<TClasseLisible> ClassesLisiblesObjets();
QList<TClasseLisible> ClassesLisiblesDonnees();
QList<TClasseLisible> ClassesLisiblesCommunication();

// Every library's list, in the libraries' order.
inline QList<TClasseLisible> ClassesLisibles() {
    return ClassesLisiblesObjets() + ClassesLisiblesDonnees() + ClassesLisiblesCommunication();
}
