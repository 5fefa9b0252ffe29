#pragma once
// The skin data every skinned control and window draws from: the skin file's
// pictures and their names, the current colour set, the seven fonts and the
// named extra pictures from the language module.

class THvbsSkinData {
public:
    THvbsSkinData();
    ~THvbsSkinData();
    THvbsSkinData(const THvbsSkinData&) = delete;
    THvbsSkinData& operator=(const THvbsSkinData&) = delete;
};
