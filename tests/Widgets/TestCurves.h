/*
 * Gives tests a capture curve over a function whose calls can be counted: CTestCurve wraps a
 * lambda in a counting function, builds the curve on that function's address, then sets the range
 * of both axes.
 */
#pragma once

#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Math/IFunction.h"

#include <functional>
#include <utility>

// A function given by a lambda, counting its evaluations.
class CCountingFunction : public virtual Zorvik::Math::IFunction {
public:
    explicit CCountingFunction(std::function<double(double)> function) : m_function(std::move(function)) {}

    double Evaluate(double x) const override
    {
        ++evaluations;
        return m_function(x);
    }
    // The clone shares the lambda's logic but starts its own count at 0, so evaluations made
    // through it don't show in this object's count.
    IFunction* Clone() const override { return new CCountingFunction(m_function); }
    const char* GetTypeGUID() const override { return "{5E0C3A1B-7F42-4D8E-9A61-2C7B0D4E8F13}"; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }

    mutable int evaluations = 0;

private:
    std::function<double(double)> m_function;
};

// A curve of a counting function with both axes real over 0..1, defaults at 0.
struct CTestCurve {
    explicit CTestCurve(std::function<double(double)> f = [](double x) { return x; }) : function(std::move(f))
    {
        curve.GetWritableInfo().SetXInfo(Zorvik::DataModel::Objects::CParamInfo(2, 0, 1));
        curve.GetWritableInfo().SetYInfo(Zorvik::DataModel::Objects::CParamInfo(2, 0, 1));
    }

    // Must stay declared before curve, whose initialiser takes its address: the function is then
    // built first and destroyed last.
    CCountingFunction function;
    Zorvik::DataModel::Objects::CCaptureCurve curve{&function, 0};
};
