/*
 * Wraps a callable in the library's one- and two-argument function interfaces and adds one to a
 * shared counter at each evaluation. The test keeps the counter and hands it in, so it can read
 * the total without reaching the curve or surface itself.
 */
#pragma once

#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"

#include <functional>
#include <memory>

// A curve and a surface of a form the test gives, counting their evaluations (clones share the
// form and the count), so that tests see how many samples a widget takes.
namespace SampledFunctions {

struct CCounts {
    int evaluations = 0;
};

class CCurve : public virtual Zorvik::Math::IFunction {
public:
    CCurve(std::function<double(double)> form, std::shared_ptr<CCounts> counts)
        : m_form(std::move(form)), m_counts(std::move(counts))
    {
    }
    double Evaluate(double x) const override
    {
        // The counter must not be null, as it is used unchecked. Evaluate can be const because
        // only the counter behind the pointer changes, not the pointer.
        ++m_counts->evaluations;
        return m_form(x);
    }
    // The copy takes the same counter, so its evaluations add to the same total. The caller owns
    // the returned object.
    IFunction* Clone() const override { return new CCurve(m_form, m_counts); }
    const char* GetTypeGUID() const override { return "{5D2B7E61-3C4A-4F18-9A0E-6B1C2D3E4F51}"; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }

private:
    std::function<double(double)> m_form;
    std::shared_ptr<CCounts> m_counts;
};

class CSurface : public virtual Zorvik::Math::IBinaryFunction {
public:
    CSurface(std::function<double(double, double)> form, std::shared_ptr<CCounts> counts)
        : m_form(std::move(form)), m_counts(std::move(counts))
    {
    }
    double Evaluate(double x, double y) const override
    {
        ++m_counts->evaluations;
        return m_form(x, y);
    }
    IBinaryFunction* Clone() const override { return new CSurface(m_form, m_counts); }
    const char* GetTypeGUID() const override { return "{5D2B7E61-3C4A-4F18-9A0E-6B1C2D3E4F52}"; }
    // Nothing is written or read, so a round trip through a stream carries neither form nor count.
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }

private:
    std::function<double(double, double)> m_form;
    std::shared_ptr<CCounts> m_counts;
};

} // namespace SampledFunctions
