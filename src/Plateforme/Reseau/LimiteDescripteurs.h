#pragma once
// The process's descriptor limit, which bounds the connections it can hold.

#include <QtGlobal>

// The descriptors the process may hold now (its soft limit); 0 when unbounded.
qint64 LimiteDescripteurs();
// Raises the soft limit to the hard one, as network servers do: the default
// soft limit (1,024) is far below what a server's clients need. The limit
// in force after, 0 when unbounded.
qint64 ReleverLimiteDescripteurs();
