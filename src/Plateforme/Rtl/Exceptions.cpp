/*
 * what() encodes the message to UTF-8 lazily, caching it until SetMessage clears it.
 */
#include "Plateforme/Rtl/Exceptions.h"

const char* Exception::what() const noexcept {
    if (FMessageUtf8.isEmpty() && !FMessage.isEmpty()) FMessageUtf8 = FMessage.toUtf8();
    return FMessageUtf8.constData();
}
