// Simulation models of the generic gate library of Halvaro (written by tools/techlib).

module INV (input A, output Y);
  assign Y = ~A;
endmodule

module BUF (input A, output Y);
  assign Y = A;
endmodule

module NAND2 (input A, input B, output Y);
  assign Y = ~(A & B);
endmodule

module NOR2 (input A, input B, output Y);
  assign Y = ~(A | B);
endmodule

module AND2 (input A, input B, output Y);
  assign Y = A & B;
endmodule

module OR2 (input A, input B, output Y);
  assign Y = A | B;
endmodule

module XOR2 (input A, input B, output Y);
  assign Y = A ^ B;
endmodule

module XNOR2 (input A, input B, output Y);
  assign Y = ~(A ^ B);
endmodule

module NAND3 (input A, input B, input C, output Y);
  assign Y = ~(A & B & C);
endmodule

module NOR3 (input A, input B, input C, output Y);
  assign Y = ~(A | B | C);
endmodule

module AND3 (input A, input B, input C, output Y);
  assign Y = A & B & C;
endmodule

module OR3 (input A, input B, input C, output Y);
  assign Y = A | B | C;
endmodule

module AOI21 (input A, input B, input C, output Y);
  assign Y = ~((A & B) | C);
endmodule

module OAI21 (input A, input B, input C, output Y);
  assign Y = ~((A | B) & C);
endmodule

module MUX2 (input A, input B, input S, output Y);
  assign Y = S ? B : A;
endmodule

module DFF (input D, input C, output reg Q);
  always @(posedge C) Q <= D;
endmodule

module DFFN (input D, input C, output reg Q);
  always @(negedge C) Q <= D;
endmodule

module DFFR (input D, input C, input R, output reg Q);
  always @(posedge C or posedge R) if (R) Q <= 1'b0; else Q <= D;
endmodule

module DFFS (input D, input C, input S, output reg Q);
  always @(posedge C or posedge S) if (S) Q <= 1'b1; else Q <= D;
endmodule

module LATCH (input D, input E, output reg Q);
  always @* if (E) Q <= D;
endmodule

module LATCHN (input D, input E, output reg Q);
  always @* if (!E) Q <= D;
endmodule

module TBUF (input A, input E, output Y);
  assign Y = E ? A : 1'bz;
endmodule

module TIEHI (output Y);
  assign Y = 1'b1;
endmodule

module TIELO (output Y);
  assign Y = 1'b0;
endmodule

module CLKBUF (input A, output Y);
  assign Y = A;
endmodule

module IBUF (input PAD, output Y);
  assign Y = PAD;
endmodule

module OBUF (input A, output PAD);
  assign PAD = A;
endmodule

module OBUFT (input A, input E, output PAD);
  assign PAD = E ? A : 1'bz;
endmodule

module IOBUF (input A, input E, output Y, inout PAD);
  assign PAD = E ? A : 1'bz;
  assign Y = PAD;
endmodule
