#pragma once
// Port texts, as the transports are given them: a decimal number (0 to
// 65535) is the port itself; any other text is a service name looked up in
// the system's services database for the protocol ("tcp" or "udp").

#include <QString>
#include <optional>

// Nothing when the text is neither a port number nor a service the system
// knows for that protocol.
std::optional<quint16> ConvertirPort(const QString& texte, const QString& protocole);
// The same, raising EConversionPortImpossible (the text) when there is none.
quint16 ConvertirPortOuLever(const QString& texte, const QString& protocole);
