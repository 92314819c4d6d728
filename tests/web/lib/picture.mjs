// What a screenshot shows where: shares of card faces, card backs and felt inside a box given in
// fractions of the picture, and how much two pictures differ.
export const kinds = {
  face: (r, g, b) => r > 215 && g > 215 && b > 215,
  back: (r, g, b) => b > 140 && b > r + 50 && b > g + 20,
  felt: (r, g, b) => g > r + 25 && g > b + 10 && g < 200,
};

export function share(picture, kind, left, top, right, bottom) {
  const test = kinds[kind];
  const x0 = Math.floor(left * picture.width), x1 = Math.ceil(right * picture.width);
  const y0 = Math.floor(top * picture.height), y1 = Math.ceil(bottom * picture.height);
  let hits = 0, all = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * picture.width + x) * 4;
      if (test(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2])) ++hits;
      ++all;
    }
  }
  return all === 0 ? 0 : hits / all;
}

// The share of pixels whose colour differs by more than a little between two pictures.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    if (d > 24) ++differing;
  }
  return differing / (a.width * a.height);
}
