#include "Lisibilite/ClassesLisibles.h"

QList<TClasseLisible> ClassesLisiblesCommunication() {
    return {};
}
