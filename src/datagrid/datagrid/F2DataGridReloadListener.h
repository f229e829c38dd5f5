#pragma once

class F2DataGrid;

// Told after each reload of a data grid's view.
class F2DataGridReloadListener {
public:
    virtual ~F2DataGridReloadListener() = default;
    virtual void dataGridDidFinishReload(F2DataGrid& grid) = 0;
};
