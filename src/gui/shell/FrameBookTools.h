#pragma once

// What the main frame asks of the address-book tools: the check report, the export and the
// printed book. A frame without them has those commands disabled.
class FrameBookTools {
public:
    virtual ~FrameBookTools() = default;
    virtual void CheckData() = 0;
    virtual void ExportData() = 0;
    virtual void PrintPreview() = 0;
    virtual void Print() = 0;
    virtual void SaveAsPdf() = 0;
};
