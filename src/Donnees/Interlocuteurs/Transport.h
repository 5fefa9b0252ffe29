#pragma once
// The two transports of a network sender, and sets of them (which to
// activate, which came up). No transport number travels on the wire or in
// a file; the numbers are those the network trace shows (0 datagrams,
// 1 TCP), and a set holds bit 1 << n for transport n (UDP 1, TCP 2).

#include <QtGlobal>

enum class TypeTransport : quint8 { Udp = 0, Tcp = 1 };

class TypeEnsembleTransports {
public:
    constexpr TypeEnsembleTransports() = default;
    constexpr explicit TypeEnsembleTransports(TypeTransport transport) : FBits(quint8(1u << quint8(transport))) {}

    constexpr bool Contient(TypeTransport transport) const {
        return (FBits & TypeEnsembleTransports(transport).FBits) != 0;
    }
    constexpr bool Vide() const { return FBits == 0; }
    constexpr quint8 Bits() const { return FBits; }

    friend constexpr TypeEnsembleTransports operator|(TypeEnsembleTransports a, TypeEnsembleTransports b) {
        TypeEnsembleTransports union_;
        union_.FBits = quint8(a.FBits | b.FBits);
        return union_;
    }
    constexpr TypeEnsembleTransports& operator|=(TypeEnsembleTransports autre) { return *this = *this | autre; }
    friend constexpr bool operator==(TypeEnsembleTransports, TypeEnsembleTransports) = default;

private:
    quint8 FBits = 0;
};

inline constexpr TypeEnsembleTransports kTransportUdp{TypeTransport::Udp};
inline constexpr TypeEnsembleTransports kTransportTcp{TypeTransport::Tcp};
