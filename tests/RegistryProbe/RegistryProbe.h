#pragma once

// What the probe module reports about one registration of its own registry.
struct ZorvikRegistrationCheck {
    const char* classGUID;
    const char* interfaceGUID;
    int registered;           // the registry says the pair is registered
    int created;              // creation by GUID gave an object
    int destroyed;            // the probe destroyed that object through its interface
    int otherInterfaceNull;   // the class under an unregistered interface GUID gave null
    int caseChangedNull;      // the interface GUID with one letter's case changed gave null
};

using ZorvikRegistrationVisitor = void (*)(const ZorvikRegistrationCheck* check, void* context);

// Exported by the probe module: checks every registration of the module's registry.
using ZorvikCheckRegistrationsFunction = void (*)(ZorvikRegistrationVisitor visitor, void* context);
inline constexpr char ZorvikCheckRegistrationsName[] = "ZorvikCheckRegistrations";
