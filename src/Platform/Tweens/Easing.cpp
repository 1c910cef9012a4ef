#include "Platform/Tweens/Easing.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double backOvershoot = 1.70158;

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// An "in" curve made from f, mirrored for "out" and joined for "in-out".
template <class Curve>
double InOut(Curve in, double t) {
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

template <class Curve>
double Out(Curve in, double t) {
    return 1 - in(1 - t);
}

double Power(double t, int n) {
    return std::pow(t, n);
}

double InExpo(double t) {
    return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
}
double InCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double InBack(double t) {
    return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
}
double InBackInOut(double t) {
    constexpr double c = backOvershoot * 1.525;
    return t * t * ((c + 1) * t - c);
}

double InElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * pi / 3));
}

double InElasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 11.125) * (2 * pi / 4.5));
}

double InBounce(double t) {
    return 1 - OutBounce(1 - t);
}

double Evaluate(Ease ease, double t) {
    auto power = [](int n) { return [n](double x) { return Power(x, n); }; };
    switch (ease) {
        case Ease::Unset:
            return Evaluate(Easing::Default, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return power(2)(t);
        case Ease::OutQuad:
            return Out(power(2), t);
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return power(3)(t);
        case Ease::OutCubic:
            return Out(power(3), t);
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return power(4)(t);
        case Ease::OutQuart:
            return Out(power(4), t);
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InQuint:
            return power(5)(t);
        case Ease::OutQuint:
            return Out(power(5), t);
        case Ease::InOutQuint:
            return InOut(power(5), t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : Out(InExpo, t);
        case Ease::InOutExpo:
            return t <= 0 ? 0 : t >= 1 ? 1 : InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBackInOut, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOut(InElasticInOut, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Platform::Evaluate(ease, t));
}

}  // namespace Platform
