#pragma once

class G2Grid;

// Told after the grid view has been reloaded.
class G2GridReloadListener {
public:
    virtual ~G2GridReloadListener() = default;
    virtual void gridDidFinishReload(G2Grid& grid) = 0;
};
