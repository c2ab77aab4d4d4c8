#pragma once

namespace Zorvik::DataModel {

// Loads a model object's value from a file of a format the object knows.
class IFileLoader {
public:
    static constexpr char InterfaceGUID[] = "{8F8BF8FC-C260-4D18-9054-A725DBF8F679}";

    // False when the object cannot take that file; the object is then unchanged.
    virtual bool LoadFile(const char* path) = 0;
    virtual ~IFileLoader() = default;
};

} // namespace Zorvik::DataModel
