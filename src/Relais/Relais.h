#pragma once
// The initialisation of the relay's own library: identity, connection
// information, text codec. Called after InitialiserCadre().

void InitialiserRelais();
