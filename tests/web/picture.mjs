// Reads the screenshots Chromium takes (8-bit RGB or RGBA PNG, not interlaced) and counts the
// pixels by the colours the game's levels use, as the window's picture tests do.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`unexpected PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (line[i] + predicted) & 255;
    }
    for (let x = 0; x < width; ++x) row.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    [previous, row] = [row, previous];
  }
  return { width, height, rgb };
}

// Grass green, the blue-grey platform tiles, creep red; and how flat the picture is: one colour,
// or nearly, is what a lost context or a missing camera gives.
export function countColours({ width, height, rgb }) {
  const counts = { terrain: 0, platform: 0, creep: 0, shades: 0, commonest: 0 };
  const shades = new Map();
  for (let i = 0; i < width * height * 3; i += 3) {
    const r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    counts.terrain += g > r + 30 && g > b + 30;
    counts.platform += b > r + 15 && b > g && r > 80;
    counts.creep += r > 120 && r > g + 70 && r > b + 70;
    const key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    shades.set(key, (shades.get(key) || 0) + 1);
  }
  counts.shades = shades.size;
  counts.commonest = Math.max(...shades.values()) / (width * height);
  return counts;
}
