/*
 * Only the skin data's defaulted constructor and destructor.
 */
#include "Ihm/Skin/SkinData.h"

THvbsSkinData::THvbsSkinData() = default;
THvbsSkinData::~THvbsSkinData() = default;
