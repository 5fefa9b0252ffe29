#pragma once
// The machine's local IPv4 addresses, as the listening-parameters panel
// lists them for the clients. The source is replaceable, so that tests and
// the gallery show the same addresses on every machine.

#include <QStringList>

#include <functional>

using TSourceAdressesLocales = std::function<QStringList()>;

// The addresses of the interfaces that are up, loopback left out, in the
// platform's order.
QStringList AdressesIPv4Locales();

// What the panel asks; AdressesIPv4Locales unless replaced.
TSourceAdressesLocales& SourceAdressesLocales();
