#!/usr/bin/python3
"""Fits Chuhe's evaluation network to self-play positions and writes the engine's network file.

    tools/nnue/train.py --data FILE... --out chuhe.nnue [--epochs N] [--seed S] [--threads N]

The data are the 72-byte records of chuhe-nnue generate (tools/nnue/TrainingData.h). The network
is the engine's (src/native/engine/core/Network.h): for each point of view 1260 piece-on-point
features into 256 sums, both through a squared clipped ReLU into one output, the score in units
of 400 centipawns. It is fitted to a mix of the search's score and the game's result, both as an
expected result: lambda * sigmoid(score / K) + (1 - lambda) * result, with K fitted to the data.

Runs on the CPU with the system's Python and Debian's python3-torch (PyTorch 1.13).
"""

import argparse
import math
import struct
import sys
import time

import numpy as np
import torch

FEATURES = 2 * 7 * 90
HIDDEN = 256
QA = 255
QB = 64
SCALE = 400
MAX_OUTPUT_WEIGHT = 127
PADDING = FEATURES  # the feature index of an empty pair

RECORD = np.dtype([("stm", "u1"), ("count", "u1"), ("score", "<i2"), ("result", "u1"), ("pad", "u1", 3),
                   ("pairs", "u1", (32, 2))])


def load(paths):
    parts = [np.fromfile(path, dtype=RECORD) for path in paths]
    records = np.concatenate(parts)
    bad = (records["stm"] > 1) | (records["result"] > 2) | (records["count"] > 32)
    if bad.any():
        sys.exit(f"train.py: {int(bad.sum())} damaged records")
    return records


def feature_indices(records, mirror):
    """Indices of the side to move's and the other side's features, (n, 32) each."""
    piece = records["pairs"][:, :, 0].astype(np.int64)
    point = records["pairs"][:, :, 1].astype(np.int64)
    unused = piece == 255
    piece = np.where(unused, 0, piece)
    point = np.where(unused, 0, point)
    if mirror:
        point = (point // 9) * 9 + (8 - point % 9)
    side = piece // 7
    kind = piece % 7
    stm = records["stm"].astype(np.int64)[:, None]
    views = []
    for viewer in (stm, 1 - stm):
        own = np.where(side == viewer, 0, 7)
        seen = np.where(viewer == 1, 89 - point, point)
        index = (own + kind) * 90 + seen
        views.append(np.where(unused, PADDING, index))
    return views


def fit_k(scores, results):
    """The K of sigmoid(score / K) that best predicts the games' results."""
    best_k, best_loss = 400.0, math.inf
    s = torch.tensor(scores, dtype=torch.float32)
    r = torch.tensor(results, dtype=torch.float32) / 2
    for k in range(100, 1501, 20):
        loss = float(((torch.sigmoid(s / k) - r) ** 2).mean())
        if loss < best_loss:
            best_k, best_loss = float(k), loss
    return best_k


class Net(torch.nn.Module):
    def __init__(self):
        super().__init__()
        self.features = torch.nn.EmbeddingBag(FEATURES + 1, HIDDEN, mode="sum", padding_idx=PADDING)
        self.bias = torch.nn.Parameter(torch.zeros(HIDDEN))
        self.output = torch.nn.Linear(2 * HIDDEN, 1)
        with torch.no_grad():
            self.features.weight.normal_(0.0, 0.05)
            self.features.weight[PADDING].zero_()
            self.bias.fill_(0.1)
            self.output.weight.normal_(0.0, 0.05)
            self.output.bias.zero_()

    def forward(self, own, other):
        a = self.features(own) + self.bias
        b = self.features(other) + self.bias
        x = torch.clamp(torch.cat([a, b], dim=1), 0.0, 1.0) ** 2
        return self.output(x).squeeze(1)

    def clip(self):
        limit = MAX_OUTPUT_WEIGHT / QB
        with torch.no_grad():
            self.output.weight.clamp_(-limit, limit)


def fnv1a(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h ^= byte
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def export(net, path):
    w1 = net.features.weight.detach()[:FEATURES].numpy()
    b1 = net.bias.detach().numpy()
    w2 = net.output.weight.detach().numpy().reshape(-1)
    b2 = float(net.output.bias.detach()[0])
    q_w1 = np.clip(np.rint(w1 * QA), -32767, 32767).astype("<i2")
    q_b1 = np.clip(np.rint(b1 * QA), -32767, 32767).astype("<i2")
    q_w2 = np.clip(np.rint(w2 * QB), -MAX_OUTPUT_WEIGHT, MAX_OUTPUT_WEIGHT).astype("<i2")
    q_b2 = int(round(b2 * QA * QB))
    body = bytearray(b"CHUHENN1")
    body += struct.pack("<5I", FEATURES, HIDDEN, QA, QB, SCALE)
    body += q_w1.tobytes() + q_b1.tobytes() + q_w2.tobytes()
    body += struct.pack("<i", q_b2)
    body += struct.pack("<Q", fnv1a(bytes(body)))
    with open(path, "wb") as out:
        out.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", nargs="+", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--epochs", type=int, default=12)
    parser.add_argument("--batch", type=int, default=16384)
    parser.add_argument("--lr", type=float, default=2e-3)
    parser.add_argument("--lam", type=float, default=0.75, help="weight of the search score against the result")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", type=int, default=4)
    args = parser.parse_args()

    torch.manual_seed(args.seed)
    torch.set_num_threads(args.threads)
    rng = np.random.default_rng(args.seed)
    started = time.time()
    records = load(args.data)
    rng.shuffle(records)
    held = max(1, len(records) // 100)
    valid, train = records[:held], records[held:]
    k = fit_k(train["score"][:200000].astype(np.float32), train["result"][:200000])
    print(f"positions {len(records)} (validation {held}) K {k:.0f} loaded in {time.time() - started:.0f} s", flush=True)

    def batches(data, shuffle):
        order = rng.permutation(len(data)) if shuffle else np.arange(len(data))
        for start in range(0, len(data), args.batch):
            chunk = data[order[start:start + args.batch]]
            mirror = shuffle and rng.random() < 0.5
            own, other = feature_indices(chunk, mirror)
            score = torch.tensor(chunk["score"].astype(np.float32))
            result = torch.tensor(chunk["result"].astype(np.float32)) / 2
            target = args.lam * torch.sigmoid(score / k) + (1 - args.lam) * result
            yield torch.from_numpy(own), torch.from_numpy(other), target

    net = Net()
    optimiser = torch.optim.Adam(net.parameters(), lr=args.lr)
    schedule = torch.optim.lr_scheduler.CosineAnnealingLR(optimiser, T_max=args.epochs)
    best = math.inf
    for epoch in range(args.epochs):
        net.train()
        total, steps = 0.0, 0
        for own, other, target in batches(train, True):
            optimiser.zero_grad()
            loss = ((torch.sigmoid(net(own, other) * SCALE / k) - target) ** 2).mean()
            loss.backward()
            optimiser.step()
            net.clip()
            total += float(loss)
            steps += 1
        schedule.step()
        net.eval()
        with torch.no_grad():
            vloss, vsteps = 0.0, 0
            for own, other, target in batches(valid, False):
                vloss += float(((torch.sigmoid(net(own, other) * SCALE / k) - target) ** 2).mean())
                vsteps += 1
        vloss /= max(1, vsteps)
        print(f"epoch {epoch + 1} train {total / max(1, steps):.5f} validation {vloss:.5f} "
              f"({time.time() - started:.0f} s)", flush=True)
        if vloss < best:
            best = vloss
            export(net, args.out)
    print(f"wrote {args.out} (validation loss {best:.5f})")


if __name__ == "__main__":
    main()
