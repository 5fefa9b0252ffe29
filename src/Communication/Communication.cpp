#include "Communication/Communication.h"

// Each unit of the library that defines serialisable classes or registers
// orders declares them here, in order.
void InitialiserCommunication() {
}
