#pragma once

#include "Zorvik/Containers/IConstIterator.h"
#include "Zorvik/Core/TIValue.h"

// The functions with which a multiple parameter link combines its sources' values, walked in
// source order.
namespace Zorvik::DataModel::Objects {

using CMuxValues = Containers::IConstIterator<Core::TIConstValue<double>>;
using MuxFunction = double (*)(CMuxValues& values);

// 0 for no value.
double MuxMax(CMuxValues& values);
double MuxMin(CMuxValues& values);
double MuxMean(CMuxValues& values);
double MuxNegMax(CMuxValues& values);
double MuxNegMin(CMuxValues& values);
double MuxNegMean(CMuxValues& values);
// 1 when every value stands in that order to the next (so for a single value), else 0.
double MuxAllIncreasing(CMuxValues& values);
double MuxAllNonDecreasing(CMuxValues& values);
double MuxAllDecreasing(CMuxValues& values);
double MuxAllNonIncreasing(CMuxValues& values);
double MuxAllEqual(CMuxValues& values);

// The function a skin names: "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">",
// ">=" or "="; null or any other text gives MuxMean.
MuxFunction GetMuxFunction(const char* name);

} // namespace Zorvik::DataModel::Objects
