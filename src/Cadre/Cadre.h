#pragma once
// The initialisation of the application framework: command line, registry
// and folders, formatters, small services, event journals, XML settings.
// Called after InitialiserCommunication().

void InitialiserCadre();
