// First-in first-out buffer with a memory of 2**DEPTH_LOG2 words.
module fifo #(
    parameter WIDTH = 8,
    parameter DEPTH_LOG2 = 4
) (
    input                  clk,
    input                  rst,
    input      [WIDTH-1:0] din,
    input                  push,
    output reg [WIDTH-1:0] dout,
    input                  pop,
    output                 empty,
    output                 full
);
    reg [WIDTH-1:0] mem [0:(1 << DEPTH_LOG2) - 1];
    reg [DEPTH_LOG2:0] wr_ptr, rd_ptr;

    assign empty = wr_ptr == rd_ptr;
    assign full = wr_ptr == {~rd_ptr[DEPTH_LOG2], rd_ptr[DEPTH_LOG2-1:0]};

    always @(posedge clk) begin
        if (rst) begin
            wr_ptr <= 0;
            rd_ptr <= 0;
        end else begin
            if (push && !full) begin
                mem[wr_ptr[DEPTH_LOG2-1:0]] <= din;
                wr_ptr <= wr_ptr + 1'b1;
            end
            if (pop && !empty) begin
                dout <= mem[rd_ptr[DEPTH_LOG2-1:0]];
                rd_ptr <= rd_ptr + 1'b1;
            end
        end
    end
endmodule
