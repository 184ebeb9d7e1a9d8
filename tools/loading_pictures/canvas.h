// A tiny software painter for the pictures made at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    void VerticalGradient(int y0, int y1, Rgb top, Rgb bottom);
    // Alpha-blended shapes, antialiased by 4x4 supersampling at the edges.
    void Rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1);
    void Circle(float cx, float cy, float r, Rgb c, float alpha = 1);
    void Glow(float cx, float cy, float r, Rgb c, float strength);
    void Polygon(const std::vector<float>& xy, Rgb c, float alpha = 1);
    void Vignette(float strength);
    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgb c, float a);
    int w_, h_;
    std::vector<float> px_;
};
